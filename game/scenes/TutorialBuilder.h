#pragma once
// The world's tutorial: the message window it speaks through (a modal window whose buttons
// answer Enter and Escape) and its twelve steps over the HUD's widgets. It runs as the
// tutorial quest's world content; that quest starts after the first-launch menu, or at the
// level start while the tutorial is still to be shown.
namespace engine {
class Canvas;
class Engine;
class GameObject;
}

namespace Fernwick::Game {

class GameTimeController;
class Tutorial;

// The tutorial quest's world content, as the quest list names it.
inline constexpr const char* TUTORIAL_TEMPLATE = "T_qTutorial";

// The lessons on `host` (a new object when null), speaking through the canvas's tutorial
// window (built here when the canvas has none). The steps light up the HUD's widgets by name.
Tutorial* BuildTutorial(engine::Canvas& canvas, GameTimeController& time, engine::GameObject* host = nullptr);

// The world's part: the message window (call after the rest of the HUD is built, the window
// has to come above it) and what starts the tutorial quest.
void BuildTutorialQuestStart(engine::Canvas& canvas, GameTimeController& time);

// The tutorial quest's content: lessons that win the quest when their last step ends.
void RegisterTutorialTemplate(engine::Engine& eng);

} // namespace Fernwick::Game
