#pragma once
// Internal to engine/physics: the terrain's Bullet shape, with every grid point's vertex
// worked out once. The library recomputes three or four vertices per quad each time a body's
// box is walked (a raw-height lookup through a type switch, an offset and a scale), and the
// animals' triggers walk the ground under them every step. The triangles handed out, their
// order and their numbers are the library's own (a test holds them side by side).
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <vector>

namespace engine::physics_detail {

class BulletHeightfield : public btHeightfieldTerrainShape {
public:
    using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

    void setLocalScaling(const btVector3& scaling) override;
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

private:
    const btVector3& Vertex(int x, int j) const { return vertices_[size_t(j) * size_t(m_heightStickWidth) + size_t(x)]; }
    void Cache();

    std::vector<btVector3> vertices_;  // row j, column x; empty until the scale is set
};

} // namespace engine::physics_detail
