#pragma once
// The memory game's phase, shared by the whole run: it starts as MEMORY and carries over from
// one play to the next until the next preview sets it. Every change is logged.
#include "game/minigames/memory/GameState.h"

namespace Fernwick::Data::Levels::MemoryGame {

class GameController {
public:
    static GameController& Instance();

    GameState CurrentGameState() const { return state_; }
    void SetCurrentGameState(GameState state);

private:
    GameState state_ = GameState::MEMORY;
};

} // namespace Fernwick::Data::Levels::MemoryGame
