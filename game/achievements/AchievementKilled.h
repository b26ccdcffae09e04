#pragma once
// Counts kills: every kill, or only animals whose scene-object name is exactly specialName.
#include <string>

#include "engine/core/Event.h"
#include "game/achievements/Achievement.h"

namespace Fernwick::Data::Achievement {

class AchievementKilled : public Achievement {
public:
    bool needSpecialName = false;
    std::string specialName;
    Game::GameState* state = nullptr;

    void Listen(Game::GameState& s) override;
    void Unlisten() override;
    void IncrementVal(const std::string& killedName);

private:
    engine::Subscription subscription_;
};

} // namespace Fernwick::Data::Achievement
