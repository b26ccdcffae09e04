/*
 * Settles a won quest: pauses the game, opens the win menu, pays coins and experience, and saves.
 * Start finds the economy upgrade that raises the coin reward in Win. Win sets showing_, which
 * blocks another payment until the resume button clears it, and Reward can pay the same amounts
 * once more in between. Both call Save after Pay, because Pay only changes the shared game data.
 * Star tweens and the ad delay run on unscaled or real time, so the pause does not hold them up.
 */
#include "game/core/GameStateFinish.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardVideoButton.h"
#include "game/core/GameState.h"
#include "game/core/GameTimeController.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/quests/Level.h"
#include "game/quests/QuestController.h"
#include "game/ui/SoundController.h"

namespace Fernwick::Game {

namespace {

// Adds in 64 bits and clamps to the int32 range, so a huge purse stops at the limit instead of
// wrapping negative: 2147483000 + 1000 gives 2147483647.
int32_t SaturatedAdd(int32_t a, int64_t b) {
    int64_t sum = int64_t(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

} // namespace

int GameStateFinish::RewardWithEconomyBonus(int reward, int economyLevel) {
    // The product is taken in integers and then scaled in single precision, as the price
    // tables were balanced that way.
    int64_t product = int64_t(economyLevel) * int64_t(reward);
    // Level 3 with a reward of 50 scales a product of 150; level 0 gives 0 and leaves the reward
    // unchanged. The floor drops any fraction of a coin.
    float bonus = std::floor(float(product) * ECONOMY_BONUS_PER_LEVEL);
    return SaturatedAdd(reward, int64_t(bonus));
}

void GameStateFinish::Start() {
    // An upgrade assigned beforehand wins over the lookup by name.
    if (upgradEconomy) return;
    auto* root = Data::GameData::Instance();
    if (root && root->upgradeData) upgradEconomy = root->upgradeData->GetUpgradeByName(ECONOMY_UPGRADE_NAME);
    if (!upgradEconomy)
        engine::Log::Warning(std::string("Level end: no upgrade named ") + ECONOMY_UPGRADE_NAME +
                             "; quest rewards get no economy bonus");
}

void GameStateFinish::Win(Data::Levels::QuestController* questController, Data::Levels::Level* currentQuest) {
    if (!currentQuest) return;
    // Two wins in one frame (two coins picked at once) must not pay twice.
    if (showing_) {
        engine::Log::Warning("Level end: already showing; the second win is not paid");
        return;
    }
    showing_ = true;
    rewardDoubled_ = false;

    if (time) time->Pause();
    if (winMenu) winMenu->SetActive(true);

    int economy = upgradEconomy ? upgradEconomy->CurrentUpgradeLevel() : 0;
    currentReward = RewardWithEconomyBonus(currentQuest->reward, economy);
    if (moneyText) moneyText->text = std::to_string(currentReward);
    currentXpReward = currentQuest->xpReward;
    if (xpText) xpText->text = std::to_string(currentXpReward);

    if (doubleRewardButton) {
        doubleRewardButton->SetReward([this] { Reward(); });
        // Reward hides this button after doubling, so a later win has to switch it on again.
        doubleRewardButton->gameObject().SetActive(true);
    }

    // Paid now rather than on resume, so the reward does not depend on the player pressing a
    // button.
    Pay(currentReward, currentQuest->xpReward);
    AnimateStars(star1, star2, star3, resumeButtonRectTr ? &resumeButtonRectTr->transform() : nullptr);
    if (auto* sound = Sound::SoundController::Instance()) sound->Play(WIN_SOUND, 1, 1);

    Save();

    if (resumeButton) {
        // Win adds a listener each time; without clearing, the second win's press would call
        // FinishQuest twice. This removes listeners added elsewhere too.
        resumeButton->onClick.RemoveAllListeners();
        resumeButton->onClick.AddListener([this, questController] {
            // Cleared before FinishQuest, so a win raised from inside that call would be accepted.
            showing_ = false;
            if (time) time->Resume();
            if (winMenu) winMenu->SetActive(false);
            if (questController) questController->FinishQuest();
        });
    }
    StartRoutine(InterstitialLater());
}

void GameStateFinish::Pay(int coins, int xp) {
    auto* root = Data::GameData::Instance();
    if (!root) {
        engine::Log::Error("Level end: no data root; the reward cannot be paid");
        return;
    }
    // Coins and experience are paid independently: a missing record for one does not hold back the
    // other.
    if (root->moneyData) root->moneyData->SetMoney(SaturatedAdd(root->moneyData->Money(), coins));
    auto player = root->skillData ? root->skillData->GetPlayerStats() : nullptr;
    if (player) player->AddXp(xp);
    else engine::Log::Warning("Level end: no player skill record; the experience reward is lost");
}

void GameStateFinish::Save() {
    auto* root = Data::GameData::Instance();
    if (root && root->saveData) root->saveData->Save();
    else engine::Log::Error("Level end: no save coordinator; the reward is saved at quit");
}

void GameStateFinish::Reward() {
    // A callback arriving after resume, or a second one for the same win, pays nothing.
    if (!showing_ || rewardDoubled_) return;
    rewardDoubled_ = true;
    Pay(currentReward, currentXpReward);
    // Doubled in 64 bits, so 1500000000 is shown as 3000000000 rather than overflowing; the purse
    // itself is still clamped in Pay.
    if (moneyText) moneyText->text = std::to_string(int64_t(currentReward) * 2);
    if (xpText) xpText->text = std::to_string(int64_t(currentXpReward) * 2);
    if (doubleRewardButton) doubleRewardButton->gameObject().SetActive(false);
    Save();
}

void GameStateFinish::AnimateStars(engine::Image* first, engine::Image* second, engine::Image* third,
                                   engine::Transform* button) {
    engine::Image* stars[] = {first, second, third};
    // Each fade lasts 0.8 s, so the first star lands at 2.0 s just as the second starts. The third
    // ends at 3.6 s, while the button grows from 3.1 s to 4.1 s.
    const float delays[] = {1.2f, 2.0f, 2.8f};
    // Each star fades in to its own colour, not to white: a star without a picture would end
    // as a white square. Only the alpha moves, so the colour stays the built one.
    for (int i = 0; i < 3; ++i) {
        if (!stars[i]) continue;
        const engine::Color c = stars[i]->color();
        // The start state is set at once, outside the tween, so the star stays invisible during
        // its delay.
        stars[i]->SetColor({c.r, c.g, c.b, 0});
        stars[i]->transform().SetLocalScale(3.0f);
        engine::Tween::ColorTo(stars[i], {c.r, c.g, c.b, 1}, 0.8f).SetDelay(delays[i]).SetUnscaledTime();
        engine::Tween::Scale(stars[i]->transform(), 1.0f, 0.8f).SetDelay(delays[i]).SetUnscaledTime();
    }
    if (button) {
        button->SetLocalScale(0.0f);
        engine::Tween::Scale(*button, 1.0f, 1.0f).SetDelay(3.1f).SetUnscaledTime();
    }
}

engine::Routine GameStateFinish::InterstitialLater() {
    co_await engine::WaitForSecondsRealtime(INTERSTITIAL_DELAY);
    // The hub is looked up after the wait, since the one present at the win may be gone by then.
    if (auto* hub = GameState::instance) hub->ShowInterstitialMobileAd();
}

} // namespace Fernwick::Game
