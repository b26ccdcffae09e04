#pragma once
// The pinball table's phases. Paused and PreGameOver are kept for their numbers; the game
// never enters them.
#include <cstdint>

namespace Fernwick::Data::Levels::MiniGamePinball {

enum class GameState : int32_t { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

} // namespace Fernwick::Data::Levels::MiniGamePinball
