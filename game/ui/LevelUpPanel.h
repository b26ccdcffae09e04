#pragma once
// Builds the level-up window and the family button with its level-up badge under a canvas.
// Widget names (the autoplay and tests click buttons by name):
//   "FamilyButton" (top right) with the badge "LevelUpMark" (hidden)
//   "LevelUpWindow" (hidden until a new level): "Frame" with "LevelUpTitle", "LevelUpStar1…3",
//     "LevelUpMessage", "NextLevelLabel", "NextLevelValue" and "LevelUpCloseButton"
// The LevelUpMenu sits on "LevelUpMenu" under the canvas.
namespace engine {
class GameObject;
}

namespace Fernwick::Game {

class GameTimeController;
class LevelUpMenu;

// `winMenu`: the level-end screen's window (null when the scene has none).
LevelUpMenu* BuildLevelUpMenu(engine::GameObject& canvas, GameTimeController* time, engine::GameObject* winMenu);

} // namespace Fernwick::Game
