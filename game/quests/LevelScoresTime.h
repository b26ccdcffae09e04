#pragma once
// Reach a level score before the level countdown runs out (running out loses the quest).
// Follows the scene's running total like LevelScores.
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelScoresTime : public Level {
public:
    // Seconds allowed.
    float time = 0;
    int32_t needScores = 0;
    int32_t currentScores = 0;  // run-time

    void Listen(Game::GameState& state) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    float TimeLimit() const override { return time; }
    const char* KindName() const override { return "LevelScoresTime"; }

    void OnLevelScoresChanged(int total);
};

} // namespace Fernwick::Data::Levels
