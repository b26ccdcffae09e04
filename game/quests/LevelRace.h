#pragma once
// Win a race. The race itself finishes or loses the quest directly; a PointReached report
// (the finish point) wins as well.
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelRace : public Level {
public:
    std::string shortDescriptionLocalizationKey;
    std::string loseMessage;

    void Listen(Game::GameState& state) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    std::string GetLoseMessage() const override;
    const char* KindName() const override { return "LevelRace"; }

    void OnPointReached();
};

} // namespace Fernwick::Data::Levels
