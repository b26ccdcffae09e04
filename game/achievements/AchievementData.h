#pragma once
// Every achievement of the game, in panel order; the position is the achievement's identity
// in the save file.
#include <memory>
#include <vector>

#include "game/achievements/Achievement.h"

namespace Fernwick::Data::Achievement {

class AchievementData {
public:
    bool achievementTutorialFinished = false;
    std::vector<std::unique_ptr<Achievement>> achievements;
};

} // namespace Fernwick::Data::Achievement
