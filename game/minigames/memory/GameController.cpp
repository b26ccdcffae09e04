/*
 * Holds the one phase value through which the preview and the game hand over to each other, and
 * logs each set, even to the phase already held.
 */
#include "game/minigames/memory/GameController.h"

#include <string>

#include "engine/core/Log.h"

namespace Fernwick::Data::Levels::MemoryGame {

const char* GameStateName(GameState state) {
    switch (state) {
    case GameState::WAITING: return "WAITING";
    case GameState::MEMORY: return "MEMORY";
    case GameState::FLIP_OVER: return "FLIP_OVER";
    case GameState::GAME_OVER: return "GAME_OVER";
    }
    // Reached only by a number cast to GameState that matches no enumerator.
    return "UNKNOWN";
}

GameController& GameController::Instance() {
    static GameController instance;
    return instance;
}

void GameController::SetCurrentGameState(GameState state) {
    state_ = state;
    engine::Log::Info(std::string("Memory game: ") + GameStateName(state));
}

} // namespace Fernwick::Data::Levels::MemoryGame
