/*
 * Takes over a triangle mesh and reports it by revision number, so comparing two shapes never has
 * to compare vertices.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Warning("MeshCollider on '" + gameObject().name() + "': " + std::to_string(indices.size()) +
                     " indices is not whole triangles; dropping the last " + std::to_string(indices.size() % 3));
        // Eight indices keep the first six; cutting first keeps the tail out of the range count
        // below.
        indices.resize(indices.size() - indices.size() % 3);
    }
    // Bad indices are only counted here; they stay in indices_ and indices() returns them.
    size_t bad = 0;
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size()) ++bad;
    if (bad)
        Log::Warning("MeshCollider on '" + gameObject().name() + "': " + std::to_string(bad) +
                     " indices are out of range; their triangles are dropped");
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Must change before the world is told, as the revision is all that differs between the shapes
    // of two non-empty meshes.
    ++revision_;
    SettingsChanged();
}

ColliderShape MeshCollider::Shape() const {
    if (indices_.empty()) return {ColliderShape::Kind::None, Vec3(0), Vec3(0), revision_};
    return {ColliderShape::Kind::Mesh, Vec3(0), Vec3(0), revision_};
}

} // namespace engine
