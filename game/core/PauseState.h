#pragma once
// The pause screen: a button opens it and pauses the game; the continue buttons close it
// and resume; the menu button leaves for the menu scene, whose time controller resumes; the
// quit button saves and ends the game.
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}

namespace Fernwick::Data::Levels {
class SceneLoader;
}

namespace Fernwick::Game {

class GameTimeController;

// Asks the app to end the run; its quit path saves (the main menu's quit button too).
void QuitGame();

class PauseState : public engine::Component {
public:
    static constexpr const char* MENU_SCENE = "menu";

    engine::Button* openPauseMenuButton = nullptr;
    engine::Button* menuButton = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* continueButton2 = nullptr;
    engine::Button* quitButton = nullptr;
    Data::Levels::SceneLoader* sceneLoader = nullptr;
    engine::GameObject* gamePauseScreen = nullptr;
    GameTimeController* timeController = nullptr;

    void Awake() override;

private:
    void Close();
};

} // namespace Fernwick::Game
