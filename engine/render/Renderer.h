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

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    bool visible_ = false;
    bool seenMark_ = false;
    bool registered_ = false;
    bool listening_ = false;  // in the render system's list of renderers whose object listens
    uint64_t order_ = 0;      // registration order: callbacks go out in it
    bool ownMaterials_ = false;
};

} // namespace engine
