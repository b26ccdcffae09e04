/*
 * Mirrors the scene's score total into currentScores while subscribed, finishes the quest once it
 * reaches needScores, and shows both numbers in the mission line.
 */
#include "game/quests/LevelScores.h"

#include "game/core/GameState.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

void LevelScores::Listen(Game::GameState& s) {
    state = &s;
    currentScores = 0;
    s.LevelScoresChanged.AddListener(this, &LevelScores::OnLevelScoresChanged);
}

void LevelScores::Unlisten() {
    if (auto* s = State()) s->LevelScoresChanged.RemoveListener(this, &LevelScores::OnLevelScoresChanged);
}

void LevelScores::OnLevelScoresChanged(int total) {
    // Assigned, not added, because a report carries the whole total: 40 and then 70 leave 70, not
    // 110.
    currentScores = total;
    if (currentScores >= needScores) Finish();
    LevelInfoChanged();
}

std::string LevelScores::GetLevelInfo() const {
    return Localization::LocalizationService::GetTextByKey("scores") + ": " + std::to_string(currentScores) + "/" +
           std::to_string(needScores);
}

} // namespace Fernwick::Data::Levels
