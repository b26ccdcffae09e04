#pragma once
// A small practice field: the deer on a hilly terrain beside a pond, one bite dummy, the
// follow camera and the hub. Registered as the scene "sandbox".
namespace engine {
class Engine;
class Scene;
}

namespace Fernwick::Game {

struct TerrainSpec;

void BuildDeerSandbox(engine::Scene& scene);
void RegisterDeerSandbox(engine::Engine& engine);

} // namespace Fernwick::Game
