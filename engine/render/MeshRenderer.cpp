/*
 * Turns a mesh and its transform into draws. Collect lets MeshFor pick the mesh for the camera,
 * then adds one draw per sub-mesh. MeshFor measures from the world box that bounds() keeps in
 * mutable members, so these const calls still write to the renderer.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) {
    sharedMaterials.push_back(std::move(mat));
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {transform().position(), Vec3(0)};
    const Transform& t = transform();
    const Bounds& local = mesh->bounds();
    // The local box is compared by value as well, so a mesh whose bounds change behind the same
    // pointer still refreshes the result.
    if (cacheValid_ && cachedMesh_ == mesh.get() && cachedTransformVersion_ == t.version() &&
        cachedLocal_.center == local.center && cachedLocal_.extents == local.extents)
        return cached_;
    cached_ = local.Transformed(t.localToWorldMatrix());
    cachedMesh_ = mesh.get();
    cachedLocal_ = local;
    cachedTransformVersion_ = t.version();
    cacheValid_ = true;
    return cached_;
}

const Mesh* MeshRenderer::MeshFor(const Camera& camera) const {
    if (!mesh) return nullptr;
    if (!mesh->lodMesh) return mesh.get();
    Bounds b = bounds();
    Vec3 eye = camera.transform().position();
    // Measured to the nearest point of the box, and 0 inside it: a box spanning x 0 to 10 seen
    // from x 25 is 15 away.
    float d = math::Distance(glm::clamp(eye, b.min(), b.max()), eye);
    return &mesh->ForDistance(d, QualitySettings::current().lodDistanceScale);
}

void MeshRenderer::Collect(DrawCollector& out, const Camera& camera) {
    if (const SkinnedMeshRenderer* c = carrier.Get(); c && c->Carries(*this)) return;
    const Mesh* drawn = MeshFor(camera);
    if (!drawn || sharedMaterials.empty()) return;
    const Mat4& m = transform().localToWorldMatrix();
    int n = drawn->subMeshCount();
    for (int i = 0; i < n; ++i) {
        // The empty check above keeps size() - 1 from wrapping around.
        const auto& mat = sharedMaterials[std::min<size_t>(i, sharedMaterials.size() - 1)];
        out.Add(drawn, i, mat.get(), m, tint, castShadows);
    }
}

} // namespace engine
