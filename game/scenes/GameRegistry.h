#pragma once
// Everything the game registers with an engine: its scenes and templates.
namespace engine {
class Engine;
}

namespace Fernwick::Game {

void RegisterGame(engine::Engine& engine);

} // namespace Fernwick::Game
