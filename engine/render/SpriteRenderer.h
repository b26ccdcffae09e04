#pragma once
// A flat picture in the world (footprints, mini-game pieces, map markers), in the object's XY
// plane facing -Z, `size` metres (or the sprite's pixel size / pixelsPerUnit when zero).
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Texture;

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    Sprite sprite;
    Color color = Color::White();
    Vec2 size{0};
    float pixelsPerUnit = 100;
    bool flipX = false;

    Vec2 worldSize() const;
    Bounds bounds() const override;
    void Collect(DrawCollector& out, const Camera& camera) override;

private:
    MaterialPtr material_;
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
