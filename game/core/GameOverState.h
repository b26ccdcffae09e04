#pragma once
// The game-over screen: opens (once per scene) when the deer dies, pauses the game and
// offers a restart of the world scene or the way back to the menu.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}

namespace Fernwick::Game {

class GameState;
class GameTimeController;

// Until the loading screen's scene loader is part of the world scene, screens change
// scenes with a plain asynchronous load of the engine.
void LoadSceneWithoutLoadingScreen(const std::string& sceneName);

class GameOverState : public engine::Component {
public:
    static constexpr const char* MENU_SCENE = "menu";
    static constexpr const char* GAME_SCENE = "game";

    GameState* game = nullptr;
    engine::Button* menuButton = nullptr;
    engine::Button* restartButton = nullptr;
    // Loads a scene by name.
    std::function<void(const std::string&)> sceneLoader = LoadSceneWithoutLoadingScreen;
    engine::GameObject* gameOverScreen = nullptr;
    GameTimeController* gameTime = nullptr;
    // The screen has been shown.
    bool active = false;

    // Shows the screen the first time only.
    void Activate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnDead();

private:
    void Load(const char* sceneName);

    engine::WeakRef<GameState> subscribed_;
};

} // namespace Fernwick::Game
