#pragma once
// A tutorial quest: tracks nothing and never finishes by itself; its world content has to
// end it (a finish trigger).
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelTutorial : public Level {
public:
    bool RefreshGameInfo() const override { return false; }
    void Listen(Game::GameState&) override {}
    void Unlisten() override {}
    std::string GetLevelInfo() const override { return {}; }
    const char* KindName() const override { return "LevelTutorial"; }
};

} // namespace Fernwick::Data::Levels
