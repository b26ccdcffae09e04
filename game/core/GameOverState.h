#pragma once
// The game-over screen: opens (once per scene) when the deer dies, pauses the game and
// offers a restart of the world scene or the way back to the menu. It sums up the life that
// just ended: score, animals defeated, time survived and the deer's level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace Fernwick::Data::Levels {
class SceneLoader;
}

namespace Fernwick::Game {

class GameState;
class GameTimeController;

// Through the scene loader (with its loading screen); without one, a plain asynchronous
// load of the engine.
void LoadScene(Data::Levels::SceneLoader* sceneLoader, const std::string& sceneName);

class GameOverState : public engine::Component {
public:
    static constexpr const char* MENU_SCENE = "menu";
    static constexpr const char* GAME_SCENE = "game";

    GameState* game = nullptr;
    engine::Button* menuButton = nullptr;
    engine::Button* restartButton = nullptr;
    Data::Levels::SceneLoader* sceneLoader = nullptr;
    engine::GameObject* gameOverScreen = nullptr;
    GameTimeController* gameTime = nullptr;
    engine::Text* summaryText = nullptr;
    // The screen has been shown.
    bool active = false;

    // Shows the screen the first time only.
    void Activate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnDead();
    // The summary's lines in the current language.
    std::string Summary() const;

private:
    void OnBotKill(std::string name);
    engine::WeakRef<GameState> subscribed_;
    int kills_ = 0;
    float startedAt_ = 0;
};

} // namespace Fernwick::Game
