#pragma once
// A terrain object from a height function: physics height field on the ground layer, plus
// whatever the renderer and the navigation need from the same samples.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Engine;
}

namespace Fernwick::Game {

struct TerrainSpec {
    int samples = 65;          // per side
    float spacing = 2.0f;      // metres between samples
    engine::Vec3 origin{-64, 0, -64};
    std::function<float(float x, float z)> height;  // world x, z → y
};

struct TerrainData {
    int width = 0, depth = 0;
    float spacing = 1;
    engine::Vec3 origin{0};
    std::vector<float> heights;  // heights[z * width + x]
    float HeightAt(float x, float z) const;
};

TerrainData SampleTerrain(const TerrainSpec& spec);
engine::GameObject* BuildTerrain(engine::Engine& engine, const TerrainData& data);

} // namespace Fernwick::Game
