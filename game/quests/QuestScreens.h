#pragma once
// Builds the quest system and the in-level screens of the world scene under a canvas object.
// Widget names (for the autoplay and tests; buttons are clicked by name):
//   "MissionText"
//   "QuestProposalWindow": "QuestText", "GiverAvatar", "QuestAcceptButton", "QuestCancelButton"
//   "QuestLoseWindow": "QuestLoseText", "QuestLoseContinueButton", "QuestRestartButton"
//   "WinMenu": "WinMoneyText", "WinXpText", "Star1".."Star3", "WinResumeButton", "DoubleRewardButton"
//   "GameOverScreen": "GameOverSummary", "GameOverRestartButton", "GameOverMenuButton"
//   "PauseButton", "PauseScreen": "PauseContinueButton", "PauseCloseButton", "PauseMenuButton",
//   "PauseQuitButton", "PauseFamilyButton", "PauseAchievementsButton"
// Every window is a modal one (Menu::ModalWindow); its buttons answer keys (Menu::ButtonKey).
// The components sit on "QuestScreens" under the canvas; the quest controller and the arrow
// on a scene object "QuestController", which becomes the hub's questController. Restart and
// menu go through the given scene loader; without one a loader with no loading screen is
// made on "QuestScreens".
namespace engine {
class Button;
class GameObject;
}
namespace Fernwick::Game {
class GameOverState;
class GameState;
class GameStateFinish;
class GameTimeController;
class PauseState;
}

namespace Fernwick::Data::Levels {

class QuestArrow;
class SceneLoader;
class QuestController;
class QuestGUIController;
class QuestLoseGUIController;

struct QuestScreens {
    QuestController* questController = nullptr;
    QuestArrow* questArrow = nullptr;
    QuestGUIController* questGUI = nullptr;
    QuestLoseGUIController* loseGUI = nullptr;
    Game::GameStateFinish* winMenu = nullptr;
    Game::GameOverState* gameOver = nullptr;
    Game::PauseState* pause = nullptr;
    // The pause screen's ways to the HUD's family screen and achievements, for the world to wire.
    engine::Button* pauseFamily = nullptr;
    engine::Button* pauseAchievements = nullptr;
};

QuestScreens BuildQuestScreens(engine::GameObject& canvas, Game::GameState& state, Game::GameTimeController& time,
                               SceneLoader* sceneLoader = nullptr);

} // namespace Fernwick::Data::Levels
