#pragma once
// Static geometry the nav mesh is baked from. Scene builders put one on each piece of ground
// or scenery (beside its collider): a triangle mesh, a height field (the terrain) or a box.
// Only sources that are active and enabled when NavMeshSystem::Bake runs are used.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class NavMeshSourceShape { None, Mesh, HeightField, Box };

class NavMeshSource : public Component {
public:
    // World-space triangles, three indices each. Either winding is accepted.
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    // World-space height field: sample (x, z) sits at origin + (x * spacing, heights[z * width + x],
    // z * spacing). Needs width, depth >= 2 and width * depth heights.
    void SetHeightField(int width, int depth, float spacing, std::vector<float> heights, const Vec3& origin);
    // A box in this object's local frame (it follows the transform). An obstacle box adds no
    // ground: it cuts its footprint, grown by the agent radius, out of the mesh.
    void SetBox(const Vec3& center, const Vec3& size, bool obstacle = false);

    // Nav area id 0..31: agents and queries pass an area mask with bit (1 << area).
    // Detour keeps 16 filter bits, so ids 16..31 share the bits of ids 0..15.
    int area = 0;

    NavMeshSourceShape shape() const { return shape_; }
    bool isObstacle() const { return shape_ == NavMeshSourceShape::Box && obstacle_; }

    // Appends world-space triangles (xyz floats, index triples into xyz / 3). Returns false,
    // having logged why, when the data is unusable; nothing is appended then.
    bool AppendTriangles(std::vector<float>& xyz, std::vector<int>& tris) const;
    // World-space corners of an obstacle box grown sideways by margin (local units are scaled).
    void ObstacleCorners(float margin, Vec3 out[8]) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    NavMeshSourceShape shape_ = NavMeshSourceShape::None;
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
    int width_ = 0;
    int depth_ = 0;
    float spacing_ = 1;
    std::vector<float> heights_;
    Vec3 origin_{0};
    Vec3 boxCenter_{0};
    Vec3 boxSize_{1};
    bool obstacle_ = false;
};

} // namespace engine
