/*
 * Starts the first round and copies the score to its label when it differs from the last one
 * shown.
 */
#include "game/minigames/pinball/UIManager.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/minigames/pinball/GameManager.h"
#include "game/minigames/pinball/ScoreManager.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

void UIManager::Init() {
    // With -1 here the next Update writes even a score of 0.
    shown_ = -1;
    HandlePlayButton();
}

void UIManager::HandlePlayButton() {
    // Without a gameManager firstLoad stays true, so a later call can still start the round.
    if (!firstLoad || !gameManager) return;
    gameManager->StartGame();
    gameManager->CreateBall();
    firstLoad = false;
}

void UIManager::Update() {
    if (!score || !scoreManager || scoreManager->Score() == shown_) return;
    shown_ = scoreManager->Score();
    score->text = std::to_string(shown_);
}

} // namespace Fernwick::Data::Levels::MiniGamePinball
