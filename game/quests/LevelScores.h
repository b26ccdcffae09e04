#pragma once
// Reach a level score. Follows the scene's running score total (LevelScoresChanged), which
// is not reset when the quest starts: a total already past the goal wins at its next change.
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelScores : public Level {
public:
    int32_t needScores = 0;
    int32_t currentScores = 0;  // run-time: 0 until the first change

    void Listen(Game::GameState& state) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    const char* KindName() const override { return "LevelScores"; }

    void OnLevelScoresChanged(int total);
};

} // namespace Fernwick::Data::Levels
