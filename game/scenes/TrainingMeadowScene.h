#pragma once
// "meadow": the boar's training ground, where the player steers the rigid-body boar and
// knocks practice logs over. Reached from the main menu.
namespace engine {
class Engine;
class Scene;
}

namespace Fernwick::Game {

void BuildTrainingMeadow(engine::Scene& scene);
void RegisterTrainingMeadow(engine::Engine& eng);

} // namespace Fernwick::Game
