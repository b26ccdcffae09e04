#pragma once
// The memory game's phases.
#include <cstdint>

namespace Fernwick::Data::Levels::MemoryGame {

enum class GameState : int32_t { WAITING = 0, MEMORY = 1, FLIP_OVER = 2, GAME_OVER = 3 };

const char* GameStateName(GameState state);

} // namespace Fernwick::Data::Levels::MemoryGame
