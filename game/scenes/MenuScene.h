#pragma once
// The main-menu scene "menu": title, play and settings (sound and graphics quality).
namespace engine {
class Engine;
class Scene;
}

namespace Fernwick::Game {

void BuildMenuScene(engine::Scene& scene);
void RegisterMenuScene(engine::Engine& engine);

} // namespace Fernwick::Game
