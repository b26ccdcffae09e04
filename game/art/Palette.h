#pragma once
// The colours the world's generated things share, so bark or stone looks alike on a tree, a
// stump and a cart, and the seeded variation every piece of art draws its jitter from.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/ModelKit.h"

namespace Fernwick::Art {

namespace Palette {
inline constexpr engine::Color kBark{0.36f, 0.25f, 0.16f, 1};
inline constexpr engine::Color kPine{0.16f, 0.36f, 0.20f, 1};
inline constexpr engine::Color kLeaf{0.30f, 0.52f, 0.20f, 1};
inline constexpr engine::Color kGrass{0.36f, 0.58f, 0.24f, 1};
inline constexpr engine::Color kDirt{0.45f, 0.35f, 0.24f, 1};
inline constexpr engine::Color kRock{0.50f, 0.50f, 0.48f, 1};
inline constexpr engine::Color kWood{0.58f, 0.42f, 0.26f, 1};
inline constexpr engine::Color kStone{0.62f, 0.62f, 0.60f, 1};
inline constexpr engine::Color kWater{0.20f, 0.45f, 0.65f, 1};
inline constexpr engine::Color kRed{0.80f, 0.15f, 0.12f, 1};
inline constexpr engine::Color kGold{0.95f, 0.78f, 0.20f, 1};
} // namespace Palette

inline float Noise01(uint32_t seed, uint32_t i) { return engine::ModelKit::Noise01(seed, i); }
inline engine::Color Shade(const engine::Color& c, float k) { return engine::ModelKit::Shade(c, k); }

} // namespace Fernwick::Art
