/*
 * Samples a height function once into a square grid, then serves both the physics collider and the
 * height lookups from it, so both rest on the same data.
 */
#include "game/scenes/TerrainBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/TerrainCollider.h"
#include "game/core/Layers.h"

namespace Fernwick::Game {

TerrainData SampleTerrain(const TerrainSpec& spec) {
    TerrainData d;
    // HeightAt reads a neighbour on each axis, so a side has at least two samples.
    d.width = d.depth = std::max(2, spec.samples);
    d.spacing = spec.spacing;
    d.origin = spec.origin;
    d.heights.resize(size_t(d.width) * size_t(d.depth));
    for (int z = 0; z < d.depth; ++z)
        for (int x = 0; x < d.width; ++x) {
            float wx = spec.origin.x + float(x) * spec.spacing;
            float wz = spec.origin.z + float(z) * spec.spacing;
            float h = spec.height ? spec.height(wx, wz) : 0.0f;
            d.heights[size_t(z) * size_t(d.width) + size_t(x)] = std::isfinite(h) ? h : 0.0f;
        }
    return d;
}

float TerrainData::HeightAt(float x, float z) const {
    if (heights.empty()) return origin.y;
    float fx = std::clamp((x - origin.x) / spacing, 0.0f, float(width - 1));
    float fz = std::clamp((z - origin.z) / spacing, 0.0f, float(depth - 1));
    // Held one short of the last sample so that x0 + 1 exists: on the far edge of 65 samples fx is
    // 64, x0 is 63 and tx is 1.
    int x0 = std::min(int(fx), width - 2), z0 = std::min(int(fz), depth - 2);
    float tx = fx - float(x0), tz = fz - float(z0);
    auto at = [&](int xx, int zz) { return heights[size_t(zz) * size_t(width) + size_t(xx)]; };
    float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
    float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
    return origin.y + a + (b - a) * tz;
}

engine::GameObject* BuildTerrain(engine::Engine& eng, const TerrainData& d) {
    engine::GameObject* go = eng.CreateGameObject("Terrain");
    go->SetLayer(Layers::Ground);
    // Heights are relative to origin.y, so the object carries the origin and the collider gets the
    // bare samples.
    go->transform().SetPosition(d.origin);
    auto* col = go->AddComponent<engine::TerrainCollider>();
    col->SetHeights(d.width, d.depth, d.heights, d.spacing);
    return go;
}

} // namespace Fernwick::Game
