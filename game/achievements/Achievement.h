#pragma once
// One counted goal with a coin reward. Each kind listens to one report of the game (the scene's
// hub, the coins and food, or the player's level) and updates achievementVal; the first time
// the value reaches the target it announces itself once through Achieved.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"

namespace Fernwick::Game {
class GameState;
}

namespace Fernwick::Data::Achievement {

class Achievement {
public:
    virtual ~Achievement() = default;

    // Asset data.
    engine::Sprite sprite;
    std::string achievementName;  // localization key of the title
    std::string description;      // localization key of the description
    int32_t reward = 0;           // coins paid when claimed
    int32_t needAchievementVal = 1;

    // Saved progress.
    int32_t achievementVal = 0;
    // The reward has been claimed.
    bool acquired = false;
    // The target was reached and announced once; never goes back.
    bool completed = false;

    // Raised once, when the target is first reached.
    engine::Event<Achievement*> Achieved;

    virtual void Listen(Game::GameState& state) = 0;
    // Safe on an achievement that is not listening.
    virtual void Unlisten() = 0;

    // The value has reached the target (completed or not yet announced).
    bool Reached() const { return achievementVal >= needAchievementVal; }
    // Reached and not yet claimed: the row offers the reward.
    bool Claimable() const { return Reached() && !acquired; }

protected:
    void AchievementAchieved();
    // Ends every IncrementVal: announces once when the target is first reached.
    void CheckCompleted();
    // +1, held at the largest value instead of wrapping.
    void CountOne();
};

} // namespace Fernwick::Data::Achievement
