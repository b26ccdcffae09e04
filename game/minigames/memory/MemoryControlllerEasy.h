#pragma once
// The memory game as played: shuffle, preview, then pairs against the clock (the preview
// counts against it). All pairs found wins; the time running out loses.
#include "game/minigames/memory/MemoryControllerBase.h"

namespace Fernwick::Data::Levels::MemoryGame {

class FlipOver;
class SortPosition;
class TouchCard;

class MemoryControlllerEasy : public MemoryControllerBase {
public:
    static constexpr float SOLVED_SECONDS = 0.6f;  // a found pair shows before it bursts

    FlipOver* flipOver = nullptr;
    SortPosition* sortPosition = nullptr;
    float timeToFinish = 180;
    float currentTime = 0;
    bool started = false;
    bool finished = false;

    void Init() override;
    void StartMiniGame() override;
    void MemoryBehaviour() override;
    void Update() override;

private:
    void HandleTime();
    engine::Routine Solved(TouchCard* a, TouchCard* b);
};

} // namespace Fernwick::Data::Levels::MemoryGame
