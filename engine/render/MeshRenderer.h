#pragma once
// Draws a mesh with the object's transform; sub-mesh i uses material slot i (the last slot
// covers the rest).
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat);

    MeshPtr mesh;

    Bounds bounds() const override;
    void Collect(DrawCollector& out, const Camera& camera) override;
};

} // namespace engine
