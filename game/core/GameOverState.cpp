/*
 * Counts kills and, when the hub raises Dead, pauses the game and shows a summary with two ways
 * out. Awake wires the buttons and notes the start time, while OnEnable and OnDisable join and
 * leave the hub's events. OnDead leads to Activate, which writes the summary before switching the
 * screen on.
 */
#include "game/core/GameOverState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameTime.h"
#include "game/ui/LocalizationService.h"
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
    startedAt_ = engine::Time::time();
    if (gameOverScreen) gameOverScreen->SetActive(false);
    if (menuButton) {
        menuButton->onClick.AddListener([this] {
            // OnDead left the game paused, so the pause is lifted before the next scene is
            // requested.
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
        game->BotKill.AddListener(this, &GameOverState::OnBotKill);
        subscribed_ = game;
    } else engine::Log::Warning("Game-over screen: no game state; the screen never opens");
}

// Unsubscribes from the hub that was joined, even if `game` has been changed since; a hub
// destroyed earlier reads as null and is skipped.
void GameOverState::OnDisable() {
    if (auto* g = subscribed_.Get()) {
        g->Dead.RemoveListener(this, &GameOverState::OnDead);
        g->BotKill.RemoveListener(this, &GameOverState::OnBotKill);
    }
    subscribed_ = nullptr;
}

void GameOverState::OnDead() {
    if (gameTime) gameTime->Pause();
    Activate();
}

// Kills raised while this component is disabled are missed, but the count so far is kept.
void GameOverState::OnBotKill(std::string) { ++kills_; }

std::string GameOverState::Summary() const {
    using Localization::LocalizationService;
    auto line = [](const char* key, const std::string& value) {
        return LocalizationService::GetTextByKey(key) + " " + value + "\n";
    };
    std::string text;
    if (game) text += line("gameOverScore", std::to_string(game->Scores()));
    text += line("gameOverKills", std::to_string(kills_));
    text += line("gameOverTime", GameTime(engine::Time::time() - startedAt_).ToString());
    if (game)
        if (auto skills = game->PlayerSkills()) text += line("gameOverLevel", std::to_string(skills->Level()));
    // Each line ends in a newline; dropping the last one leaves no empty row at the bottom.
    if (!text.empty()) text.pop_back();
    return text;
}

void GameOverState::Activate() {
    // A second death keeps the first summary, although OnDead has already called Pause again.
    if (active) return;
    if (summaryText) summaryText->text = Summary();
    if (gameOverScreen) gameOverScreen->SetActive(true);
    active = true;
}

} // namespace Fernwick::Game
