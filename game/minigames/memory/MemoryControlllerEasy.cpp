/*
 * Runs one play from start to win or loss. StartMiniGame sets off the shuffle, the preview and the
 * countdown; Update then follows the shared phase and, in MEMORY, lets CheckCardFaceUp turn cards,
 * which calls MemoryBehaviour at the second one. A match scores at once and is cleared away by
 * Solved, a miss is turned back by FaceCardDown, and HandleTime ends the play once the pairs are
 * found.
 */
#include "game/minigames/memory/MemoryControlllerEasy.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/memory/FlipOver.h"
#include "game/minigames/memory/GameController.h"
#include "game/minigames/memory/SortPosition.h"
#include "game/minigames/memory/TouchCard.h"

namespace Fernwick::Data::Levels::MemoryGame {

void MemoryControlllerEasy::Init() {
    if (searchCardsAutomatically) memoryCards = AllCards();
    guiInstance.RefreshTimer(timeToFinish);
}

void MemoryControlllerEasy::StartMiniGame() {
    if (sortPosition) sortPosition->Init();
    if (flipOver) flipOver->Init();
    started = true;
    finished = false;
    StartRoutine(CountdownSeconds(
        currentTime, timeToFinish, [this](float t) { guiInstance.RefreshTimer(t); }, [this] { GameLose(); }));
}

void MemoryControlllerEasy::Update() {
    if (!started) return;
    GameState state = GameController::Instance().CurrentGameState();
    if (state == GameState::MEMORY) {
        CheckCardFaceUp();
        HandleTime();
    } else if (state == GameState::FLIP_OVER) {
        HandleTime();
    }
}

void MemoryControlllerEasy::HandleTime() {
    // Twelve cards need six matches; finished keeps the win from being reported twice.
    if (finished || countMatch < int(memoryCards.size()) / 2) return;
    GameController::Instance().SetCurrentGameState(GameState::GAME_OVER);
    countMatch = 0;
    finished = true;
    GameFinished();
}

void MemoryControlllerEasy::MemoryBehaviour() {
    findCardsFacedUp = AllCards();
    std::vector<TouchCard*> up;
    for (TouchCard* card : findCardsFacedUp)
        if (card->isFaceUp) up.push_back(card);
    if (up.size() != 2) return;
    TouchCard* a = up[0];
    TouchCard* b = up[1];
    if (a->cardId == b->cardId) {
        int points = scorePerSimpleMatch;
        if (canCombo) {
            // countCombo still holds the matches before this one, so at 10 points a streak pays
            // 10, 20, 30. The first match after a miss takes the other branch and pays the plain
            // 10.
            if (countCombo > 0) points = scorePerSimpleMatch * (countCombo + 1);
        } else {
            countCombo = 0;
            canCombo = true;
        }
        AddScore(points);
        ++countCombo;
        if (guiInstance.showCombo) guiInstance.showCombo->text = std::to_string(countCombo);
        countCardFaceUp = 0;
        // The pair stays visible but no longer counts as face up, so the next turn's search finds
        // just its own two cards.
        a->isFaceUp = false;
        b->isFaceUp = false;
        StartRoutine(Solved(a, b));
        PlayVaried("chpok");
        return;
    }
    countCombo = 0;
    canCombo = false;
    if (guiInstance.showCombo) guiInstance.showCombo->text = "0";
    StartRoutine(FaceCardDown());
    PlayVaried("error");
}

engine::Routine MemoryControlllerEasy::Solved(TouchCard* a, TouchCard* b) {
    co_await engine::WaitForSeconds(SOLVED_SECONDS);
    for (TouchCard* card : {a, b}) {
        card->ClearHitArea();
        if (card->victoryParticle) {
            card->victoryParticle->SetActive(true);
            card->victoryParticle->transform().SetLocalScale(0.4f);
            engine::Tween::Scale(card->victoryParticle->transform(), 1.6f, 0.5f);
            if (auto* image = card->victoryParticle->GetComponent<engine::Image>())
                engine::Tween::Fade(image, 0.0f, 0.5f);
        }
        // The template hangs the burst beside the mesh and not inside it, so hiding the mesh
        // leaves the burst to play out.
        if (card->mesh) card->mesh->SetActive(false);
    }
    // Play has been closed since the second card turned, so no third card can turn while the pair
    // is still showing.
    canPlay = true;
}

} // namespace Fernwick::Data::Levels::MemoryGame
