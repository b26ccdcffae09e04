/*
 * Runs the countdown as a routine: it freezes the game, steps the dots, restores the time scale
 * and then calls the ad callback. The running flag and the saved scale are shared with OnDisable,
 * which undoes the freeze if the routine is cut short.
 */
#include "game/ads/AdBreakScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Ad {

void AdBreakScreen::Start() {
    if (window) window->SetActive(false);
    if (showAdWarningText) showAdWarningText->text = Localization::LocalizationService::GetTextByKey("showAdWarningText");
    if (auto* service = Localization::LocalizationService::Instance()) {
        const std::string& font = service->GetFontByLocalization();
        if (showAdWarningText) showAdWarningText->font = font;
        if (countdownText) countdownText->font = font;
    }
}

void AdBreakScreen::Show(std::function<void()> showAd) {
    if (running_) {
        engine::Log::Info("Ad break: one is already counting down; the request is dropped");
        return;
    }
    if (!isActiveAndEnabled()) {
        engine::Log::Warning("Ad break: the screen is not active; the ad is skipped");
        return;
    }
    if (window) window->SetActive(true);
    StartRoutine(Countdown(std::move(showAd)));
}

engine::Routine AdBreakScreen::Countdown(std::function<void()> showAd) {
    running_ = true;
    // Saved before the freeze, so a game that was already paused at 0 goes back to 0, not to 1.
    foundScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    for (const char* dots : {"...", "..", "."}) {
        if (countdownText) countdownText->text = dots;
        // Real time is needed here, since scaled time stands still at scale 0.
        co_await engine::WaitForSecondsRealtime(STEP);
    }
    if (window) window->SetActive(false);
    // Restored before the callback, so an ad that saves and freezes the scale itself does not save
    // this countdown's 0.
    engine::Time::SetTimeScale(foundScale_);
    running_ = false;
    if (showAd) showAd();
}

void AdBreakScreen::OnDisable() {
    // Stopped half-way (the scene went): the game must not stay frozen.
    if (!running_) return;
    running_ = false;
    engine::Time::SetTimeScale(foundScale_);
}

} // namespace Fernwick::Ad
