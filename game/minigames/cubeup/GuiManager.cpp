/*
 * Resets the shared flags and starts play, rewrites the score line each frame while the game runs,
 * and polls gameOver to launch the ending routine.
 */
#include "game/minigames/cubeup/GuiManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/minigames/cubeup/GameManager.h"
#include "game/minigames/cubeup/Missions.h"
#include "game/ui/SoundController.h"

namespace Fernwick::Data::Levels::CubeUp {

void GuiManager::Setup() {
    if (!gameManager) return;
    gameManager->gameOver = false;
    gameManager->gameStarted = false;
    gameManager->currentScore = 0;
    lose = false;
    if (!sfx.empty())
        if (auto* sounds = Sound::SoundController::Instance()) sounds->Play(sfx[0], 1, 1);
    gameManager->gameOver = false;
    gameManager->gameStarted = true;
    if (menuSettingsHolder) menuSettingsHolder->SetActive(false);
    ShowScore();
}

void GuiManager::ShowScore() {
    if (!score || !gameManager) return;
    score->text = std::to_string(gameManager->currentScore);
    if (missions) score->text += "/" + std::to_string(missions->needNumber);
}

void GuiManager::Update() {
    if (!gameManager) return;
    if (gameManager->gameOver) {
        // gameOver stays true, so without this latch every frame would start another ending.
        if (!lose) {
            lose = true;
            StartRoutine(GameOver());
        }
        return;
    }
    if (gameManager->gameStarted) ShowScore();
}

engine::Routine GuiManager::GameOver() {
    co_await engine::WaitForSeconds(PAUSE_SECONDS);
    // Read after the pause, so points that arrive within that second still count, although the
    // score line has stopped updating.
    if (scoreText) scoreText->text = std::to_string(gameManager->currentScore);
    gameManager->lastScore = gameManager->currentScore;
    if (gameOverPanel) gameOverPanel->SetActive(true);
    co_await engine::WaitForSeconds(PAUSE_SECONDS);
    // Has no effect if a win was already reported.
    gameManager->MiniGameLose();
}

} // namespace Fernwick::Data::Levels::CubeUp
