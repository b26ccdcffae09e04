/*
 * Holds one piece of geometry and hands it to NavMeshSystem::Bake as world-space triangles or as
 * obstacle corners. The Set methods just store data and choose the shape; the checks wait until
 * AppendTriangles runs during a bake. Enabling and disabling register and unregister the source,
 * so a change shows in the mesh after the next Bake and not before.
 */
#include "engine/navigation/NavMeshSource.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine {

// Data of a previously set shape stays stored but is ignored, because shape_ decides what is read.
void NavMeshSource::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    shape_ = NavMeshSourceShape::Mesh;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

void NavMeshSource::SetHeightField(int width, int depth, float spacing, std::vector<float> heights, const Vec3& origin) {
    shape_ = NavMeshSourceShape::HeightField;
    width_ = width;
    depth_ = depth;
    spacing_ = spacing;
    heights_ = std::move(heights);
    origin_ = origin;
}

void NavMeshSource::SetBox(const Vec3& center, const Vec3& size, bool obstacle) {
    shape_ = NavMeshSourceShape::Box;
    boxCenter_ = center;
    boxSize_ = size;
    obstacle_ = obstacle;
}

void NavMeshSource::ObstacleCorners(float margin, Vec3 out[8]) const {
    const Vec3 scale = transform().lossyScale();
    Vec3 half = glm::abs(boxSize_) * 0.5f;
    // The margin is in world units and the corners are local, so it is divided by the scale: 0.5
    // at scale 2 adds 0.25 locally, which TransformPoint turns back into 0.5. An axis scaled to 0
    // gets no margin. The height is not grown.
    half.x += scale.x != 0 ? margin / std::abs(scale.x) : 0;
    half.z += scale.z != 0 ? margin / std::abs(scale.z) : 0;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 has bits 0 and 2 set and gives +x, -y, +z.
        Vec3 local = boxCenter_ + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        out[i] = transform().TransformPoint(local);
    }
}

// Each shape is checked completely before the first append, which is what keeps xyz and tris
// untouched on failure. Bake relies on this to skip a bad source and go on with the others.
bool NavMeshSource::AppendTriangles(std::vector<float>& xyz, std::vector<int>& tris) const {
    auto fail = [&](const std::string& why) {
        Log::Warning("NavMeshSource on '" + name() + "' skipped: " + why);
        return false;
    };
    auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    // Sources share one vertex array, so local indices are shifted: with 12 floats present base is
    // 4, and local index 2 becomes 6.
    const int base = int(xyz.size() / 3);
    switch (shape_) {
    case NavMeshSourceShape::None: return fail("no geometry set");
    case NavMeshSourceShape::Mesh: {
        if (indices_.size() % 3 != 0) return fail("index count is not a multiple of 3");
        for (uint32_t i : indices_)
            if (i >= vertices_.size()) return fail("index " + std::to_string(i) + " out of range");
        for (auto& v : vertices_)
            if (!finite(v)) return fail("non-finite vertex");
        for (auto& v : vertices_) xyz.insert(xyz.end(), {v.x, v.y, v.z});
        for (uint32_t i : indices_) tris.push_back(base + int(i));
        return true;
    }
    case NavMeshSourceShape::HeightField: {
        if (width_ < 2 || depth_ < 2 || !(spacing_ > 0) || !std::isfinite(spacing_))
            return fail("height field needs at least 2x2 samples and a positive spacing");
        // Multiplied as size_t, so large dimensions do not overflow int.
        if (heights_.size() != size_t(width_) * size_t(depth_)) return fail("height count is not width x depth");
        if (!finite(origin_)) return fail("non-finite origin");
        for (float h : heights_)
            if (!std::isfinite(h)) return fail("non-finite height");
        xyz.reserve(xyz.size() + heights_.size() * 3);
        for (int z = 0; z < depth_; ++z)
            for (int x = 0; x < width_; ++x)
                xyz.insert(xyz.end(), {origin_.x + float(x) * spacing_, origin_.y + heights_[size_t(z) * size_t(width_) + size_t(x)],
                                       origin_.z + float(z) * spacing_});
        tris.reserve(tris.size() + size_t(width_ - 1) * size_t(depth_ - 1) * 6);
        for (int z = 0; z + 1 < depth_; ++z)
            for (int x = 0; x + 1 < width_; ++x) {
                // The four samples of one grid square, split along the v00-v11 diagonal. With
                // width 3, x = 0 and z = 1 they are base + 3, + 4, + 6 and + 7.
                int v00 = base + z * width_ + x, v10 = v00 + 1, v01 = v00 + width_, v11 = v01 + 1;
                tris.insert(tris.end(), {v00, v01, v11, v00, v11, v10});
            }
        return true;
    }
    case NavMeshSourceShape::Box: {
        if (obstacle_) return true;  // carves, adds nothing
        if (!finite(boxCenter_) || !finite(boxSize_)) return fail("non-finite box");
        Vec3 c[8];
        // A margin of 0 yields the plain box, transformed into world space.
        ObstacleCorners(0, c);
        for (auto& v : c) xyz.insert(xyz.end(), {v.x, v.y, v.z});
        // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z.
        static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        // Two triangles per face. On an upright box the sides are too steep to walk but still
        // block; the builder accepts either winding, so face order does not matter.
        for (auto& f : kFaces)
            tris.insert(tris.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        return true;
    }
    }
    return false;
}

void NavMeshSource::OnEnable() { gameObject().engine().GetOrAddSystem<NavMeshSystem>().AddSource(this); }

// Uses GetSystem, not GetOrAddSystem, so disabling a source does not create a system just to leave
// it.
void NavMeshSource::OnDisable() {
    if (auto* s = gameObject().engine().GetSystem<NavMeshSystem>()) s->RemoveSource(this);
}

} // namespace engine
