#pragma once
// The memory game's preview: 0.2 s after Init every card turns up, and timeToGetBack seconds
// later they all turn down and play begins.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Fernwick::Data::Levels::MemoryGame {

class TouchCard;

class FlipOver : public engine::Component {
public:
    static constexpr float DELAY_SECONDS = 0.2f;

    std::vector<TouchCard*> memoryCards;
    float timeToGetBack = 2.5f;
    bool searchCardsAutomatically = false;
    float startTime = 0;
    float countTime = 0;
    bool initialized = false;

    void Init();
    void Update() override;

private:
    engine::Routine TurnOverLater();
    void TurnAll(bool up);
    bool counting_ = false;
};

} // namespace Fernwick::Data::Levels::MemoryGame
