/*
 * Pays a random coin prize when an hour has passed since the stored time, and shows the wait in
 * between. Start hooks up the buttons and starts Tick, which calls Refresh about once a second;
 * Refresh derives the countdown text, the fills and ready_ from the stored time and the clock, so
 * the hour also runs on while the game is closed. ShowPrize refreshes again and, when ready_
 * holds, restarts the hour, pays through GameData and saves.
 */
#include "game/ui/FreePrizeManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Controls.h"
#include "game/core/GameTime.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/ModalWindow.h"

namespace Fernwick::Menu::FreePrize {

engine::DateTime FreePrizeManager::LastReward() {
    const engine::DateTime now = engine::Platform::GetClock().Now();
    const engine::DateTime fresh = now.AddSeconds(-REWARD_TIME_SECONDS);
    if (!engine::PlayerPrefs::HasKey(PreferenceKey)) return fresh;
    std::string stored = engine::PlayerPrefs::GetString(PreferenceKey);
    if (auto parsed = engine::DateTime::Parse(stored)) return *parsed;
    return fresh;
}

// The text written here must be one that DateTime::Parse can read back, or LastReward treats the
// prize as due.
void FreePrizeManager::SetLastReward(const engine::DateTime& value) {
    engine::PlayerPrefs::SetString(PreferenceKey, value.ToString());
    // The hour restarts on disk at once, so a crash cannot hand out a second prize.
    engine::PlayerPrefs::Save();
}

void FreePrizeManager::Start() {
    if (engine::PlayerPrefs::HasKey(PreferenceKey)) {
        std::string stored = engine::PlayerPrefs::GetString(PreferenceKey);
        // LastReward passes over an unreadable value without a word, so it is reported here, once,
        // and the key dropped.
        if (!engine::DateTime::Parse(stored)) {
            engine::Log::Warning("Stored free prize time '" + stored + "' is not a date and time; the prize is free now");
            engine::PlayerPrefs::DeleteKey(PreferenceKey);
        }
    }
    if (getRewardButton) {
        // OnDestroy unhooks the button remembered here, whatever the public field holds by then,
        // and skips one that is already gone.
        wiredGet_ = getRewardButton;
        getRewardButton->onClick.AddListener(this, &FreePrizeManager::ShowPrize);
    }
    if (closePrizeMenuButton) {
        wiredClose_ = closePrizeMenuButton;
        closePrizeMenuButton->onClick.AddListener(this, &FreePrizeManager::ClosePrize);
    }
    if (rewardObject) {
        // The prize panel is a window: above the menu's buttons and taking the keys while it
        // is shown, closed with Escape as every window.
        if (!rewardObject->GetComponent<ModalWindow>()) rewardObject->AddComponent<ModalWindow>();
        if (closePrizeMenuButton && !closePrizeMenuButton->GetComponent<ButtonKey>())
            ButtonKey::Attach(closePrizeMenuButton->gameObject(), Game::Controls::BACK);
        rewardObject->SetActive(false);
    }
    StartRoutine(Tick());
}

void FreePrizeManager::OnDestroy() {
    if (auto* b = wiredGet_.Get()) b->onClick.RemoveListener(this, &FreePrizeManager::ShowPrize);
    if (auto* b = wiredClose_.Get()) b->onClick.RemoveListener(this, &FreePrizeManager::ClosePrize);
}

engine::Routine FreePrizeManager::Tick() {
    for (;;) {
        Refresh();
        co_await engine::WaitForSeconds(1);
    }
}

void FreePrizeManager::Refresh() {
    const engine::DateTime now = engine::Platform::GetClock().Now();
    int64_t elapsed = now.SecondsSince(LastReward());
    if (elapsed < 0) {
        // The clock was set back: the hour restarts from now rather than waiting for the old time.
        SetLastReward(now);
        return;
    }
    // Past the hour the display stays at its end values: 5000 s counts as 3600, leaving an empty
    // text and full fills. At 900 s, 2700 s remain and the fills stand at 0.25.
    elapsed = std::min(elapsed, REWARD_TIME_SECONDS);
    const int64_t remaining = REWARD_TIME_SECONDS - elapsed;
    if (timeRewardText) timeRewardText->text = remaining > 0 ? Game::GameTime(float(remaining)).ToString() : "";
    const float fill = float(elapsed) / float(REWARD_TIME_SECONDS);
    if (imageBackground) imageBackground->SetFillAmount(fill);
    if (freePrizeIcon) freePrizeIcon->SetFillAmount(fill);
    ready_ = elapsed >= REWARD_TIME_SECONDS;
    if (getRewardButton) getRewardButton->interactable = ready_;
}

void FreePrizeManager::ShowPrize() {
    // Tick may have set ready_ about a second ago, so it is worked out afresh before the test.
    Refresh();
    if (!ready_) return;
    if (rewardObject) rewardObject->SetActive(true);
    SetLastReward(engine::Platform::GetClock().Now());
    lastPrize_ = engine::Random::Range(minPrize, maxPrize);
    auto* data = Data::GameData::Instance();
    if (data && data->moneyData) {
        // Added in 64 bits, since a balance near INT32_MAX plus the prize would overflow an
        // int32_t; the sum is then capped at INT32_MAX.
        const int64_t total = int64_t(data->moneyData->Money()) + lastPrize_;
        data->moneyData->SetMoney(int32_t(std::min<int64_t>(total, INT32_MAX)));
        // The prize is on disk together with the restarted hour: neither is lost without the other.
        if (data->saveData) data->saveData->Save();
    } else {
        engine::Log::Error("Free prize: no data root, the prize is not paid");
    }
    if (prizeText) prizeText->text = "+" + std::to_string(lastPrize_);
    // The hour has just restarted, so this turns the button off now and not at the next tick.
    Refresh();
}

void FreePrizeManager::ClosePrize() {
    if (rewardObject) rewardObject->SetActive(false);
}

} // namespace Fernwick::Menu::FreePrize
