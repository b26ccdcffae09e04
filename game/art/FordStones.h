#pragma once
// Stepping stones across a shallow crossing, laid on the bed with their tops just out of the
// water, so a path that runs into a stream reads as going on through it.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Fernwick::Art {

// Stones about every 0.8 m along from→to ((x, z) in world metres), each a flattened jittered
// ball from `bedHeight` below it up to a little above `waterLevel`; world coordinates.
engine::MeshPtr FordStones(engine::Vec2 from, engine::Vec2 to, const std::function<float(float, float)>& bedHeight,
                           float waterLevel, uint32_t seed);

} // namespace Fernwick::Art
