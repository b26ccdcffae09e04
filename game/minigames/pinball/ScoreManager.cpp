/*
 * Adds to the score and, once the total is above needScoreToWin, ends the game through gm, if one
 * is set.
 */
#include "game/minigames/pinball/ScoreManager.h"

#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/pinball/GameManager.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

void ScoreManager::AddScore(int amount) {
    score_ += amount;
    TraceProgress("Pinball", score_);
    if (score_ > needScoreToWin && gm) gm->GameFinished();
}

} // namespace Fernwick::Data::Levels::MiniGamePinball
