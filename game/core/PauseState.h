#pragma once
// The pause screen: a button opens it and pauses the game; the continue buttons close it
// and resume; the menu button leaves for the menu scene, whose time controller resumes.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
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
    // Loads a scene by name.
    std::function<void(const std::string&)> sceneLoader;
    engine::GameObject* gamePauseScreen = nullptr;
    GameTimeController* timeController = nullptr;

    PauseState();
    void Awake() override;

private:
    void Close();
};

} // namespace Fernwick::Game
