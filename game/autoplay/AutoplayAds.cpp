#include "game/autoplay/AutoplayAds.h"

#include "game/ads/HouseAdNetwork.h"
#include "game/autoplay/Autoplay.h"

namespace Fernwick::Game {

bool AnswerAds(Autoplay& bot) {
    if (bot.Click("ConsentDeclineButton")) return true;
    if (bot.Click("HouseInterstitialClose")) return true;
    if (auto* net = Ad::HouseAdNetwork::Instance(); net && Autoplay::FindButton("HouseVideoClose")) {
        // Sit the video out: closing early would forfeit the reward.
        if (net->RewardedSecondsLeft() > 0) return true;
        return bot.Click("HouseVideoClose");
    }
    return bot.Click("DoubleRewardButton");
}

} // namespace Fernwick::Game
