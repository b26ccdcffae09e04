/*
 * Runs a score goal against the hub's countdown. Listen zeroes the shown score, subscribes and
 * starts the timer; a report that reaches needScores stops the timer and finishes the quest.
 */
#include "game/quests/LevelScoresTime.h"

#include "game/core/GameState.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

void LevelScoresTime::Listen(Game::GameState& s) {
    state = &s;
    currentScores = 0;
    s.LevelScoresChanged.AddListener(this, &LevelScoresTime::OnLevelScoresChanged);
    s.StartTimer(time, false);
}

void LevelScoresTime::Unlisten() {
    if (auto* s = State()) s->LevelScoresChanged.RemoveListener(this, &LevelScoresTime::OnLevelScoresChanged);
}

void LevelScoresTime::OnLevelScoresChanged(int total) {
    // The report is the full total, so it replaces the old value.
    currentScores = total;
    if (currentScores >= needScores) {
        // Stopped first, so the countdown cannot lose a quest that is already won.
        if (auto* s = State()) s->StopTimer();
        Finish();
    }
    // Runs after a winning report too, so the line is refreshed with the final score.
    LevelInfoChanged();
}

std::string LevelScoresTime::GetLevelInfo() const {
    return Localization::LocalizationService::GetTextByKey("scores") + ": " + std::to_string(currentScores) + "/" +
           std::to_string(needScores);
}

} // namespace Fernwick::Data::Levels
