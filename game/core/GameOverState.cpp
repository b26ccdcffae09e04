#include "game/core/GameOverState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/core/GameTimeController.h"
#include "game/home/SceneLoader.h"

namespace Fernwick::Game {

void LoadScene(Data::Levels::SceneLoader* sceneLoader, const std::string& sceneName) {
    if (sceneLoader) {
        sceneLoader->Load(sceneName);
        return;
    }
    if (engine::Engine::HasCurrent()) engine::Engine::Current().LoadSceneAsync(sceneName);
}

void GameOverState::Awake() {
    active = false;
    if (gameOverScreen) gameOverScreen->SetActive(false);
    if (menuButton) {
        menuButton->onClick.AddListener([this] {
            if (gameTime) gameTime->Resume();
            LoadScene(sceneLoader, MENU_SCENE);
        });
    }
    if (restartButton) {
        restartButton->onClick.AddListener([this] {
            if (gameTime) gameTime->Resume();
            LoadScene(sceneLoader, GAME_SCENE);
        });
    }
}

// Subscribed while enabled (which includes creation), so a screen switched off and on
// again still hears the death.
void GameOverState::OnEnable() {
    if (!game) game = GameState::instance;
    if (game) {
        game->Dead.AddListener(this, &GameOverState::OnDead);
        subscribed_ = game;
    } else engine::Log::Warning("Game-over screen: no game state; the screen never opens");
}

void GameOverState::OnDisable() {
    if (auto* g = subscribed_.Get()) g->Dead.RemoveListener(this, &GameOverState::OnDead);
    subscribed_ = nullptr;
}

void GameOverState::OnDead() {
    if (gameTime) gameTime->Pause();
    Activate();
}

void GameOverState::Activate() {
    if (active) return;
    if (gameOverScreen) gameOverScreen->SetActive(true);
    active = true;
}

} // namespace Fernwick::Game
