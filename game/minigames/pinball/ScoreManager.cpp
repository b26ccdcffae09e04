#include "game/minigames/pinball/ScoreManager.h"

#include "game/minigames/pinball/GameManager.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

void ScoreManager::AddScore(int amount) {
    score_ += amount;
    if (score_ > needScoreToWin && gm) gm->GameFinished();
}

} // namespace Fernwick::Data::Levels::MiniGamePinball
