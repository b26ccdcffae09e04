#pragma once
// Draws a mesh with the object's transform; sub-mesh i uses material slot i (the last slot
// covers the rest).
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A mesh pointer that counts every time one is given: the render system files still mesh
// renderers by their box and hears of a new mesh from the count, without asking each one.
class MeshSlot {
public:
    MeshSlot() = default;
    MeshSlot(MeshPtr m) : p_(std::move(m)) {}
    MeshSlot(const MeshSlot& other) = default;
    MeshSlot& operator=(const MeshSlot& other) { return *this = other.p_; }
    MeshSlot& operator=(MeshPtr m) {
        p_ = std::move(m);
        ++changes_;
        return *this;
    }
    MeshSlot& operator=(std::nullptr_t) { return *this = MeshPtr(); }
    void reset() { *this = MeshPtr(); }
    operator const MeshPtr&() const { return p_; }
    Mesh* get() const { return p_.get(); }
    Mesh* operator->() const { return p_.get(); }
    Mesh& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const MeshSlot& a, const MeshPtr& b) { return a.p_ == b; }
    friend bool operator==(const MeshSlot& a, std::nullptr_t) { return a.p_ == nullptr; }
    // Bumped on every assignment to any slot.
    static uint64_t Changes() { return changes_; }

private:
    MeshPtr p_;
    static inline uint64_t changes_ = 0;
};

class SkinnedMeshRenderer;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat);

    MeshSlot mesh;
    // Set by SkinnedMeshRenderer::CarryRigidPart: while the carrier draws this mesh within its
    // own, this renderer adds no draw.
    WeakRef<SkinnedMeshRenderer> carrier;

    // Cached until the transform or the mesh changes (most renderers never move).
    Bounds bounds() const override;
    bool StillShape(const Mesh*& shape) const override;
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
