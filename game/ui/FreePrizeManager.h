#pragma once
// The hourly free prize of the main menu: a random number of coins once per hour of wall-clock
// time. The time of the last prize is kept in the preference store under "freePrize"; a radial
// fill and an m:ss countdown show what is left of the hour.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

namespace Fernwick::Menu::FreePrize {

class FreePrizeManager : public engine::Component {
public:
    static constexpr int64_t REWARD_TIME_SECONDS = 3600;
    static constexpr const char* PreferenceKey = "freePrize";

    // The prize is drawn from minPrize up to maxPrize - 1.
    int minPrize = 20;
    int maxPrize = 60;

    engine::Image* imageBackground = nullptr;
    engine::Image* freePrizeIcon = nullptr;
    engine::Text* timeRewardText = nullptr;
    engine::GameObject* rewardObject = nullptr;
    engine::Button* getRewardButton = nullptr;
    engine::Text* prizeText = nullptr;
    engine::Button* closePrizeMenuButton = nullptr;

    // Nothing stored (or a damaged value) reads as one interval before now, so a new player
    // takes the first prize at once.
    static engine::DateTime LastReward();
    static void SetLastReward(const engine::DateTime& value);

    // One tick of the countdown: refreshes the texts and fills and the button.
    void Refresh();
    // Pays a prize when the hour has passed (a press that slipped through early pays nothing).
    void ShowPrize();
    void ClosePrize();

    bool Ready() const { return ready_; }
    int lastPrize() const { return lastPrize_; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Tick();

    bool ready_ = false;
    int lastPrize_ = 0;
    engine::WeakRef<engine::Button> wiredGet_, wiredClose_;
};

} // namespace Fernwick::Menu::FreePrize
