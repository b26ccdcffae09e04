#pragma once
// A static triangle mesh (ground, rocks, buildings). It never joins a body's compound shape:
// under a Rigidbody it still only follows its transform and never pushes anything.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    // Local-space vertices and three indices per triangle. Triangles with an index out of
    // range are dropped (logged); a count that is not a multiple of three drops the tail.
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    ColliderShape Shape() const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t revision_ = 0;
};

} // namespace engine
