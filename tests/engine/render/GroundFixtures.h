#pragma once
// Small hilly ground for render tests, laid out from (0, 0) so cell grids start at its corner.
#include <cstdint>

#include "engine/render/HeightField.h"

namespace GroundFixtures {

// `samples` per side over `size` metres, hills up to `height`, shaped by the seed.
inline engine::HeightField HillsFromCorner(int samples, float size, float height, uint32_t seed) {
    engine::HeightFieldSettings s;
    s.resolution = samples;
    s.size = size;
    s.height = height;
    s.featureSize = size * 0.4f;
    s.seed = seed;
    s.clearingRadius = 0;
    engine::HeightField hills = engine::HeightField::Generate(s);  // centred on the origin
    engine::HeightField out(samples, size, engine::Vec3(0));
    for (int z = 0; z < samples; ++z)
        for (int x = 0; x < samples; ++x) out.Set(x, z, hills.Sample(x, z));
    return out;
}

} // namespace GroundFixtures
