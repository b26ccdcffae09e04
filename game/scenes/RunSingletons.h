#pragma once
// The run-long objects the first scene creates: the data root with the save coordinator and
// the localization service, the ad controller with its network. Later scenes call this too; copies that already exist are kept.
namespace engine {
class Engine;
}

namespace Fernwick::Game {

void CreateRunSingletons(engine::Engine& engine);

} // namespace Fernwick::Game
