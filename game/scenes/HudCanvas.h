#pragma once
// The world's head-up canvas "MainCanvas" with the on-screen stick
// "MobileSingleStickControl" and the bite, jump and sprint buttons.
namespace engine {
class Engine;
class Canvas;
}

namespace Fernwick::Game {

engine::Canvas* BuildMainCanvas(engine::Engine& engine);

} // namespace Fernwick::Game
