/*
 * Turns up cards whose canDo is 1 and closes the turn at the second. CheckCardFaceUp has the
 * derived MemoryBehaviour judge the pair and then blocks play, so a routine such as FaceCardDown
 * must set canPlay again before another card can turn.
 */
#include "game/minigames/memory/MemoryControllerBase.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/minigames/memory/TouchCard.h"

namespace Fernwick::Data::Levels::MemoryGame {

std::vector<TouchCard*> MemoryControllerBase::AllCards() {
    return engine::Engine::Current().FindObjectsOfType<TouchCard>();
}

void MemoryControllerBase::CheckCardFaceUp() {
    for (TouchCard* card : memoryCards) {
        if (!card || card->canDo != 1 || !canPlay || card->isFaceUp) continue;
        ++countCardFaceUp;
        card->SetCanFaceUp(true);
        card->isFaceUp = true;
        card->canDo = 0;
        if (countCardFaceUp > 1) {
            MemoryBehaviour();
            // Comes after MemoryBehaviour, so a canPlay set directly in there would be lost; the
            // routines it starts set it after their wait.
            canPlay = false;
            return;
        }
    }
}

void MemoryControllerBase::AddScore(int points) {
    scores += points;
    ++countMatch;
    if (guiInstance.showScore) guiInstance.showScore->text = std::to_string(scores);
}

engine::Routine MemoryControllerBase::FaceCardDown() {
    co_await engine::WaitForSeconds(timeToFaceCardDown);
    for (TouchCard* card : findCardsFacedUp)
        if (card && card->isFaceUp) {
            card->SetCanFaceUp(false);
            card->isFaceUp = false;
        }
    countCardFaceUp = 0;
    canPlay = true;
}

} // namespace Fernwick::Data::Levels::MemoryGame
