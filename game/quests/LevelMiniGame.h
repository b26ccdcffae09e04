#pragma once
// Win a mini-game. Tracks nothing: the mini-game reports its win or loss to the hub itself.
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelMiniGame : public Level {
public:
    std::string shortDescriptionLocalizationKey;
    std::string loseMessage;

    void Listen(Game::GameState& state) override;
    void Unlisten() override {}
    std::string GetLevelInfo() const override;
    std::string GetLoseMessage() const override;
    const char* KindName() const override { return "LevelMiniGame"; }
};

} // namespace Fernwick::Data::Levels
