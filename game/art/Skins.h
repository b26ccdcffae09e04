#pragma once
// Creature skins: four colours painted into a small texture that body meshes sample through
// their uvs, and the deer skins the shop sells.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Texture2D;
}

namespace Fernwick::Art {

struct SkinColors {
    engine::Color coat{0.55f, 0.36f, 0.22f, 1};
    engine::Color belly{0.86f, 0.76f, 0.62f, 1};
    engine::Color antler{0.86f, 0.80f, 0.66f, 1};
    engine::Color dark{0.12f, 0.09f, 0.07f, 1};
};

class Skins {
public:
    // A 64×4 skin: coat in columns 0–15, belly 16–31, antler colour 32–47 (so pixel (32, 0)
    // is the antler colour), dark parts 48–63.
    static std::shared_ptr<engine::Texture2D> Texture(const SkinColors& colors);
    // A 32×32 picture of the skin for lists: a coat-coloured head with a pale muzzle and dark
    // eyes and nose; a male's has antlers in the antler colour.
    static std::shared_ptr<engine::Texture2D> Picture(const SkinColors& colors, bool male);
    // The deer skins in shop order: fawn brown, autumn red, silver, snow white, dusk, golden,
    // forest spirit, starlight.
    static std::vector<SkinColors> DeerSkins();
    static engine::Vec2 CoatUv() { return {8.5f / 64, 0.5f}; }
    static engine::Vec2 BellyUv() { return {24.5f / 64, 0.5f}; }
    static engine::Vec2 AntlerUv() { return {40.5f / 64, 0.5f}; }
    static engine::Vec2 DarkUv() { return {56.5f / 64, 0.5f}; }
};

} // namespace Fernwick::Art
