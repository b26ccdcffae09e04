#pragma once
// The world scene "game": the forest with its hills, lake, streams, paths, village and deep
// forest; the deer, the camera and the sun; the hub and the in-level interface.
#include <cstdint>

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
};

// The options the next "game" load uses.
WorldOptions& CurrentWorldOptions();

void BuildWorldScene(engine::Scene& scene);
void RegisterWorldScene(engine::Engine& engine);

// Pieces, for tests and other scenes.
engine::GameObject* BuildWorldTerrain(engine::Engine& eng, const WorldLayout& layout, bool visuals);
void BuildWorldScenery(engine::Engine& eng, const WorldLayout& layout, const WorldOptions& options);
engine::GameObject* BuildSunAndCamera(engine::Engine& eng);

} // namespace Fernwick::Game
