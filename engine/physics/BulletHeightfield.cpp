/*
 * Keeps a table of a heightfield's scaled vertices and walks its triangles from that table.
 * Setting the scale fills the table; each later walk only reads it, turning the query box into a
 * range of grid quads and handing out up to two triangles per quad. Until the scale is set,
 * Bullet's own walk does the work.
 */
#include "engine/physics/BulletHeightfield.h"

#include <algorithm>

namespace engine::physics_detail {

void BulletHeightfield::setLocalScaling(const btVector3& scaling) {
    // The base must store the scale first, because getVertex applies it to the points that Cache
    // reads.
    btHeightfieldTerrainShape::setLocalScaling(scaling);
    Cache();
}

void BulletHeightfield::Cache() {
    vertices_.assign(size_t(m_heightStickWidth) * size_t(m_heightStickLength), btVector3(0, 0, 0));
    for (int j = 0; j < m_heightStickLength; ++j)
        for (int x = 0; x < m_heightStickWidth; ++x) getVertex(x, j, vertices_[size_t(j) * size_t(m_heightStickWidth) + size_t(x)]);
}

void BulletHeightfield::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                            const btVector3& aabbMax) const {
    // The height tests below read component 1, so only a Y-up field can use the table.
    if (vertices_.empty() || m_upAxis != 1) {
        btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }
    // The library's walk, step for step, with its vertices read from the table.
    btVector3 inverse(1.f / m_localScaling[0], 1.f / m_localScaling[1], 1.f / m_localScaling[2]);
    btVector3 localMin = aabbMin * inverse + m_localOrigin;
    btVector3 localMax = aabbMax * inverse + m_localOrigin;
    int qMin[3], qMax[3];
    quantizeWithClamp(qMin, localMin, 0);
    quantizeWithClamp(qMax, localMax, 1);
    for (int i = 0; i < 3; ++i) {
        --qMin[i];
        ++qMax[i];
    }
    // A quad needs the point after it, so 5 points across give quads 0 to 3.
    int startX = std::max(0, qMin[0]), endX = std::min(m_heightStickWidth - 1, qMax[0]);
    int startJ = std::max(0, qMin[2]), endJ = std::min(m_heightStickLength - 1, qMax[2]);
    const Range up(aabbMin[1], aabbMax[1]);
    int ix[3] = {0, 1, 2};
    if (m_flipTriangleWinding) std::swap(ix[0], ix[2]);
    for (int j = startJ; j < endJ; ++j) {
        for (int x = startX; x < endX; ++x) {
            btVector3 v[3];
            bool rising = m_flipQuadEdges || (m_useDiamondSubdivision && !((j + x) & 1)) ||
                          (m_useZigzagSubdivision && !(j & 1));
            v[ix[0]] = Vertex(x, j);
            v[ix[1]] = Vertex(x, j + 1);
            v[ix[2]] = rising ? Vertex(x + 1, j + 1) : Vertex(x + 1, j);
            Range range(std::min({v[0][1], v[1][1], v[2][1]}), std::max({v[0][1], v[1][1], v[2][1]}));
            if (range.overlaps(up)) callback->processTriangle(v, 2 * x, j);
            if (rising) v[ix[1]] = v[ix[2]];
            else v[ix[0]] = v[ix[2]];
            v[ix[2]] = rising ? Vertex(x + 1, j) : Vertex(x + 1, j + 1);
            // The range still holds the corner just dropped, so it spans the whole quad, and the
            // second triangle may be passed on when only that corner's height meets the box.
            range.min = std::min(range.min, v[ix[2]][1]);
            range.max = std::max(range.max, v[ix[2]][1]);
            if (range.overlaps(up)) callback->processTriangle(v, 2 * x + 1, j);
        }
    }
}

} // namespace engine::physics_detail
