#pragma once
// Base of everything drawn in the world. A renderer is drawn while it is enabled on an
// active object; the render system decides each frame whether any enabled camera sees its
// bounds and calls OnBecameVisible / OnBecameInvisible on every component of its object.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class DrawCollector;
class Mesh;
namespace detail {
class CullGrid;
}

class Renderer : public Component {
public:
    Renderer() = default;
    ~Renderer() override;

    // Shared materials are drawn as they are (many renderers may hold the same one, which
    // lets the device batch them). material() gives this renderer its own copy first.
    std::vector<MaterialPtr> sharedMaterials;
    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(MaterialPtr m);
    Material* material();
    // Every slot made into this renderer's own copy.
    const std::vector<MaterialPtr>& materials();

    bool castShadows = true;
    bool receiveShadows = true;
    // False keeps the renderer drawn however small it looks from afar (markers, pickups).
    bool cullWhenSmall = true;
    // Per-renderer colour multiplied over the material (sprites, fades); white = none.
    Color tint = Color::White();

    bool isVisible() const { return visible_; }
    // World-space box used for culling.
    virtual Bounds bounds() const = 0;
    // Adds what to draw for this camera (called only when the renderer passed culling).
    virtual void Collect(DrawCollector& out, const Camera& camera) = 0;
    // True when the box follows from the transform and the box of `shape` alone (null: a
    // point at the position). Such a renderer that stays still is culled through the render
    // system's grid until its transform moves, it gets another mesh or that mesh's box changes.
    virtual bool StillShape(const Mesh*& shape) const { return false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    friend class detail::CullGrid;
    bool visible_ = false;
    bool seenMark_ = false;
    bool registered_ = false;
    bool listening_ = false;  // in the render system's list of renderers whose object listens
    uint64_t order_ = 0;      // registration order: callbacks go out in it
    // The grid of still renderers: slot there, or in the flat list; what the box was filed
    // with; since when (frame) the transform has stood at stillVersion_.
    int gridSlot_ = -1;
    int flatSlot_ = -1;
    const Mesh* gridMesh_ = nullptr;
    unsigned stillVersion_ = 0;
    uint64_t stillSince_ = 0;
    TransformWatch gridWatch_;
    bool ownMaterials_ = false;
};

} // namespace engine
