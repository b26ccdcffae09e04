#pragma once
// A tutorial quest: tracks nothing, shows no mission line and never finishes by itself; its
// world content ends it. The game starts it (while the tutorial is due), no giver offers it.
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelTutorial : public Level {
public:
    bool RefreshGameInfo() const override { return false; }
    void Listen(Game::GameState&) override {}
    void Unlisten() override {}
    std::string GetLevelInfo() const override { return {}; }
    bool OfferedByGivers() const override { return false; }
    const char* KindName() const override { return "LevelTutorial"; }
};

} // namespace Fernwick::Data::Levels
