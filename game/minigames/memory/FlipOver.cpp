/*
 * Runs the preview on two timers: a routine waits DELAY_SECONDS, sets FLIP_OVER and turns the
 * cards up, then Update counts timeToGetBack, sets MEMORY and turns them down.
 */
#include "game/minigames/memory/FlipOver.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/minigames/memory/GameController.h"
#include "game/minigames/memory/TouchCard.h"

namespace Fernwick::Data::Levels::MemoryGame {

void FlipOver::Init() {
    if (searchCardsAutomatically) memoryCards = engine::Engine::Current().FindObjectsOfType<TouchCard>();
    initialized = true;
    StartRoutine(TurnOverLater());
}

engine::Routine FlipOver::TurnOverLater() {
    co_await engine::WaitForSeconds(DELAY_SECONDS);
    GameController::Instance().SetCurrentGameState(GameState::FLIP_OVER);
    TurnAll(true);
    startTime = engine::Time::time();
    countTime = 0;
    // Update counts nothing before this is set, so the delay takes no time from the preview.
    counting_ = true;
}

void FlipOver::TurnAll(bool up) {
    // Cards with canFlipOver off are skipped in both directions.
    for (TouchCard* card : memoryCards)
        if (card && card->canFlipOver) {
            card->SetCanFaceUp(up);
            card->isFaceUp = up;
        }
}

void FlipOver::Update() {
    if (!initialized || !counting_) return;
    countTime += engine::Time::deltaTime();
    if (countTime < timeToGetBack) return;
    counting_ = false;
    countTime = 0;
    GameController::Instance().SetCurrentGameState(GameState::MEMORY);
    TurnAll(false);
}

} // namespace Fernwick::Data::Levels::MemoryGame
