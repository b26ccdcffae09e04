#pragma once
// Where a path crosses a stream shallow enough to wade: the path goes on through the water
// there, so the crossing gets stepping stones instead of the path just stopping at the bank.
#include <vector>

#include "engine/core/Math.h"

namespace Fernwick::Game {

class WorldLayout;

struct Ford {
    engine::Vec2 from{0};  // (x, z) where the path goes into the water
    engine::Vec2 to{0};    // and where it comes out
    float deepest = 0;     // metres of water at the crossing's deepest sampled point
};

// The deer swims from 0.9 m of water (Animal::swimDepth); a ford must stay below that.
inline constexpr float kFordDepth = 0.85f;

// Every wet stretch of a path, away from the lake, no deeper than kFordDepth anywhere along
// the path's line; sampled every `step` metres.
std::vector<Ford> FindFords(const WorldLayout& layout, float step = 0.25f);

} // namespace Fernwick::Game
