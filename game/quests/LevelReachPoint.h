#pragma once
// Reach a place: the first PointReached report (from the quest's target point) wins.
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelReachPoint : public Level {
public:
    std::string shortDescriptionLocalizationKey;

    void Listen(Game::GameState& state) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    const char* KindName() const override { return "LevelReachPoint"; }

    void OnPointReached();
};

} // namespace Fernwick::Data::Levels
