#pragma once
// The player's character level; a level reached in an earlier run counts as soon as it listens.
#include "engine/core/Event.h"
#include "game/achievements/Achievement.h"
#include "game/skills/SkillData.h"

namespace Fernwick::Data::Achievement {

class AchievementPlayerGetLevel : public Achievement {
public:
    Skills::SkillData::CharacterPtr skills;

    void Listen(Game::GameState& s) override;
    void Unlisten() override;
    void IncrementVal(int newLevel);

private:
    engine::Subscription subscription_;
};

} // namespace Fernwick::Data::Achievement
