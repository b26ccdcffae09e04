#pragma once
// The world scene "game": the forest with its hills, lake, streams, paths, village and deep
// forest; the deer, the camera and the sun; the hub and the in-level interface.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/StaticBatch.h"

namespace engine {
class Engine;
class Scene;
class GameObject;
}

namespace Fernwick::Game {

class WorldLayout;

struct WorldOptions {
    uint32_t seed = 7;
    int treeCount = 2000;
    bool visuals = true;  // meshes and renderers (headless runs keep them: visibility works)
    // Every quota of the world's life (spawners, pickups, pool sizes) multiplied by this, and
    // whether animals are placed at all: for measuring what the world's life costs.
    int quotaScale = 1;
    bool animals = true;
};

// The options the next "game" load uses.
WorldOptions& CurrentWorldOptions();

void BuildWorldScene(engine::Scene& scene);
void RegisterWorldScene(engine::Engine& engine);

// The way the deer's house faces (its door looks onto the start clearing).
inline constexpr float kHomeYaw = 135;

// A part of the world, for scenes that show only a corner of it (the main menu's picture).
struct WorldPatch {
    engine::Vec3 centre{0};
    int cells = 48;  // terrain cells per side, on the world's grid
};

// Pieces, for tests and other scenes.
engine::GameObject* BuildWorldTerrain(engine::Engine& eng, const WorldLayout& layout, bool visuals);
// The paths, the deer's house, trees, rocks, bushes and the village; with a patch, only what
// stands on it. Returns the object they stand under.
engine::GameObject* BuildWorldScenery(engine::Engine& eng, const WorldLayout& layout, const WorldOptions& options,
                       const WorldPatch* patch = nullptr);
// The paths under `scenery` drawn as part of the chunk of groundMesh (the drawn terrain, on
// the chunk grid of `chunks`) under them: one draw a chunk, culled with it.
void MergePathsIntoGround(engine::Engine& eng, engine::StaticBatch chunks, engine::GameObject& groundMesh,
                          engine::GameObject& scenery);
engine::GameObject* BuildSunAndCamera(engine::Engine& eng);

} // namespace Fernwick::Game
