/*
 * Lays a row of stones between two points as one mesh, fitting each stone's height to the bed
 * under it. The row is stepped by a count derived from its length, and one generator seeded by the
 * caller supplies the variation in place, size and grey. The same inputs therefore give the same
 * row.
 */
#include "game/art/FordStones.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/art/Palette.h"

namespace Fernwick::Art {

engine::MeshPtr FordStones(engine::Vec2 from, engine::Vec2 to, const std::function<float(float, float)>& bedHeight,
                           float waterLevel, uint32_t seed) {
    constexpr float kSpacing = 0.8f;
    constexpr float kAboveWater = 0.08f;
    engine::MeshBuilder b;
    const engine::Vec2 along = to - from;
    const float length = glm::length(along);
    const engine::Vec2 dir = length > 1e-4f ? along / length : engine::Vec2(1, 0);
    const engine::Vec2 side(-dir.y, dir.x);
    // One stone past each bank, so the row starts and ends on the path itself.
    const int count = std::max(1, int(std::round(length / kSpacing))) + 1;
    // Adding 1 keeps seed 0 from starting the xorshift at zero, a state it could never leave.
    uint32_t h = seed * 2654435761u + 1;
    auto next = [&h] {
        h ^= h << 13, h ^= h >> 17, h ^= h << 5;
        return float(h & 0xffff) / 65535.0f;
    };
    for (int i = 0; i <= count; ++i) {
        // The half step puts the end stones beyond the banks: 4 m gives count 6, so t runs from
        // -0.1 to 1.1 over seven stones.
        const float t = (float(i) - 0.5f) / float(count - 1 > 0 ? count - 1 : 1);
        // A slight zigzag, as stones are laid by hand rather than on a line.
        const engine::Vec2 p = from + along * t + side * ((i % 2 ? 0.22f : -0.22f) + (next() - 0.5f) * 0.12f);
        const float bed = std::min(bedHeight(p.x, p.y), waterLevel);
        const float top = waterLevel + kAboveWater;
        // With the bed 0.3 m down, half is 0.19; on dry ground the 0.08 minimum keeps a stone from
        // becoming a thin disc.
        const float half = std::max(0.08f, (top - bed) / 2);
        const float r = 0.32f + next() * 0.12f;
        const float grey = 0.85f + next() * 0.2f;
        b.color = {Palette::kRock.r * grey, Palette::kRock.g * grey, Palette::kRock.b * grey, 1};
        b.Sphere({p.x, top - half, p.y}, {r, half, r * (0.8f + next() * 0.3f)}, 7, 4, 0.15f, h);
    }
    return b.Build("FordStones");
}

} // namespace Fernwick::Art
