#pragma once
// Draws a mesh deformed by blend shapes (weights 0–100 by index) and, when the mesh has
// bone indices, moved rigidly by the bone transforms. The deformed copy is rebuilt on the CPU
// only when a weight or a bone moved. Beyond the mesh's lodDistance the mesh's stand-in is
// deformed instead, and far bodies are rebuilt only every few frames.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;
class MeshRenderer;
class RigPoser;

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    ~SkinnedMeshRenderer() override;

    void SetSharedMesh(MeshPtr m);
    const MeshPtr& sharedMesh() const { return mesh_; }
    // Bone objects, in the order of the mesh's bind poses.
    std::vector<WeakRef<GameObject>> bones;
    // The rig moving those bones: asked to catch up before this body draws.
    WeakRef<RigPoser> rig;

    // Out-of-range indices are ignored with a log line; weights are clamped to 0–100.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // The mesh as it would be drawn now, in the renderer's local space.
    void BakeMesh(Mesh& out) const;
    // The cached deformed mesh (rebuilt when needed), of the full mesh.
    const Mesh* deformedMesh();
    // The same for the mesh drawn at this distance from the camera.
    const Mesh* deformedMesh(float distance);

    // A rigid part under one of the bones (antlers, a hat). While it wears this renderer's one
    // material, shares its layer, shadow settings and tint and has no stand-ins, it is drawn
    // within this mesh, one draw for both; otherwise (say it takes a material of its own) it
    // draws itself as before.
    void CarryRigidPart(MeshRenderer& part);
    bool Carries(const MeshRenderer& part) const;

    Bounds bounds() const override;
    void Collect(DrawCollector& out, const Camera& camera) override;

private:
    struct CarriedPart {
        const MeshRenderer* part = nullptr;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        unsigned transformVersion = 0;
        bool operator==(const CarriedPart&) const = default;
    };
    std::vector<CarriedPart> CarriedNow() const;
    // Both take the frame's CarriedNow(), worked out once by the caller.
    bool NeedsRebuild(const Mesh& source, const std::vector<CarriedPart>& carried) const;
    void BakeFrom(const Mesh& src, Mesh& out, const std::vector<CarriedPart>& carried) const;
    MeshPtr mesh_;
    std::vector<float> weights_;
    std::unique_ptr<Mesh> baked_;
    uint64_t bakedWeightsVersion_ = 0;
    uint64_t weightsVersion_ = 1;
    uint64_t bakedMeshVersion_ = 0;
    std::vector<unsigned> bakedBoneVersions_;
    unsigned bakedSelfVersion_ = ~0u;
    const Mesh* bakedSource_ = nullptr;
    uint64_t bakedFrame_ = 0;
    std::vector<WeakRef<MeshRenderer>> parts_;
    std::vector<CarriedPart> bakedParts_;
};

} // namespace engine
