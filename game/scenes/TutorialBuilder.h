#pragma once
// The world's tutorial: the message window it speaks through (a modal window whose buttons
// answer Enter and Escape) and its twelve steps over the HUD's widgets. It starts after the
// first-launch menu, or at the level start while it is still to be shown.
namespace engine {
class Canvas;
}

namespace Fernwick::Game {

class GameTimeController;
class Tutorial;

// Call after the rest of the HUD is built: the steps light up its widgets by name, and the
// window has to come above them.
Tutorial* BuildTutorial(engine::Canvas& canvas, GameTimeController& time);

} // namespace Fernwick::Game
