#pragma once
// The pause screen: a button opens it and pauses the game; the continue buttons close it
// and resume; the menu button leaves for the menu scene, whose time controller resumes.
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

class PauseState : public engine::Component {
public:
    static constexpr const char* MENU_SCENE = "menu";

    engine::Button* openPauseMenuButton = nullptr;
    engine::Button* menuButton = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* continueButton2 = nullptr;
    Data::Levels::SceneLoader* sceneLoader = nullptr;
    engine::GameObject* gamePauseScreen = nullptr;
    GameTimeController* timeController = nullptr;

    void Awake() override;

private:
    void Close();
};

} // namespace Fernwick::Game
