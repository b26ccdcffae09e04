#pragma once
// Draws a mesh with the object's transform; sub-mesh i uses material slot i (the last slot
// covers the rest).
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat);

    MeshPtr mesh;
    // Set by SkinnedMeshRenderer::CarryRigidPart: while the carrier draws this mesh within its
    // own, this renderer adds no draw.
    WeakRef<SkinnedMeshRenderer> carrier;

    // Cached until the transform or the mesh changes (most renderers never move).
    Bounds bounds() const override;
    void Collect(DrawCollector& out, const Camera& camera) override;
    // The mesh drawn for this camera: the mesh's stand-in when the renderer is beyond its distance.
    const Mesh* MeshFor(const Camera& camera) const;

private:
    mutable Bounds cached_;
    mutable const Mesh* cachedMesh_ = nullptr;
    mutable Bounds cachedLocal_;
    mutable unsigned cachedTransformVersion_ = 0;
    mutable bool cacheValid_ = false;
};

} // namespace engine
