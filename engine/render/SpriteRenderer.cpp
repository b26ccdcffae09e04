/*
 * Works out a sprite's size in the world and submits it as a scaled unit quad. Collect resolves
 * the texture on each call, so a changed sprite shows up at the next draw.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    material_ = Material::Create(ShaderKind::Transparent);
    castShadows = false;
}

Vec2 SpriteRenderer::worldSize() const {
    if (size.x > 0 && size.y > 0) return size;
    // A 200 by 100 sprite at 100 pixels per unit measures 2 by 1.
    if (sprite.size.x > 0 && sprite.size.y > 0 && pixelsPerUnit > 0) return sprite.size / pixelsPerUnit;
    return {1, 1};
}

Bounds SpriteRenderer::bounds() const {
    Vec2 s = worldSize();
    return Bounds{Vec3(0), Vec3(s.x * 0.5f, s.y * 0.5f, 0.01f)}.Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::Collect(DrawCollector& out, const Camera&) {
    static MeshPtr quad = ModelKit::Quad(1, 1);
    auto tex = TextureRegistry::Resolve(sprite);
    if (tex != material_->mainTexture()) material_->SetMainTexture(tex);
    Vec2 s = worldSize();
    // The shared 1 by 1 quad gets its size from this scale; a negative x mirrors it.
    Mat4 m = transform().localToWorldMatrix() * math::TRS(Vec3(0), math::Identity(), Vec3(flipX ? -s.x : s.x, s.y, 1));
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    out.Add(quad.get(), 0, material_.get(), m, c, false);
}

} // namespace engine
