#pragma once
// The rules every memory game shares: turn two cards, judge the pair, score streaks.
#include <vector>

#include "engine/core/Routine.h"
#include "game/minigames/MiniGameLogic.h"
#include "game/minigames/memory/GUI.h"

namespace Fernwick::Data::Levels::MemoryGame {

class TouchCard;

class MemoryControllerBase : public MiniGameLogic {
public:
    GUI guiInstance;
    std::vector<TouchCard*> memoryCards;
    bool searchCardsAutomatically = false;
    int scorePerSimpleMatch = 10;
    float timeToFaceCardDown = 0.8f;  // seconds a wrong pair stays up
    bool canPlay = true;
    int countCardFaceUp = 0;
    bool canCombo = true;
    int countCombo = 0;
    std::vector<TouchCard*> findCardsFacedUp;
    int scores = 0;
    int countMatch = 0;

    void CheckCardFaceUp();
    void AddScore(int points);
    virtual void MemoryBehaviour() = 0;

protected:
    // Every card in the scene, active ones only.
    static std::vector<TouchCard*> AllCards();
    engine::Routine FaceCardDown();
};

} // namespace Fernwick::Data::Levels::MemoryGame
