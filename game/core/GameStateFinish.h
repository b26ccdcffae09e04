#pragma once
// The level-end screen of a won quest: pauses the game, pays the quest's coins (with the
// economy-upgrade bonus) and experience, animates three stars, saves, and on continue
// resumes the game and lets the quest controller end the quest.
#include "engine/core/Component.h"
#include "game/skills/UpgradeData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}
namespace Fernwick::Ad {
class RewardVideoButton;
}
namespace Fernwick::Data::Levels {
class Level;
class QuestController;
}

namespace Fernwick::Game {

class GameTimeController;

class GameStateFinish : public engine::Component {
public:
    static constexpr const char* ECONOMY_UPGRADE_NAME = Menu::Upgrades::UpgradeData::ECONOMY_UPGRADE_NAME;
    static constexpr const char* WIN_SOUND = "win";
    // Each economy level adds this share of the quest's coins.
    static constexpr float ECONOMY_BONUS_PER_LEVEL = 0.05f;
    static constexpr float INTERSTITIAL_DELAY = 3.0f;  // real seconds

    engine::GameObject* winMenu = nullptr;
    GameTimeController* time = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Text* xpText = nullptr;
    engine::Button* resumeButton = nullptr;
    // Offered with each win; after a watched video it runs Reward().
    Ad::RewardVideoButton* doubleRewardButton = nullptr;
    engine::RectTransform* resumeButtonRectTr = nullptr;
    engine::Image* star1 = nullptr;
    engine::Image* star2 = nullptr;
    engine::Image* star3 = nullptr;
    int currentReward = 0;
    int currentXpReward = 0;
    // Looked up by name when the scene starts (may be set by the scene instead).
    Menu::Upgrades::UpgradeData::UpgradeInfo* upgradEconomy = nullptr;

    // Coins for a quest reward at an economy level: reward + floor(0.05 × level × reward).
    static int RewardWithEconomyBonus(int reward, int economyLevel);
    // The star animation (the level-up menu plays the same): on real time, so it runs while
    // the game is paused; the button pops in last, 3.1 s after the start.
    static void AnimateStars(engine::Image* first, engine::Image* second, engine::Image* third,
                             engine::Transform* button);

    void Win(Data::Levels::QuestController* questController, Data::Levels::Level* currentQuest);
    // The double reward after a watched video: pays the same coins and experience again, and
    // saves them at once.
    void Reward();

    bool Showing() const { return showing_; }

    void Start() override;

private:
    engine::Routine InterstitialLater();
    void Pay(int coins, int xp);
    void Save();

    bool showing_ = false;
    bool rewardDoubled_ = false;
};

} // namespace Fernwick::Game
