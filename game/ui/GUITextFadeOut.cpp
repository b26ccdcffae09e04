#include "game/ui/GUITextFadeOut.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Fernwick::Game {

namespace {
constexpr int kSteps = 100;  // alpha falls by 0.01 a step
}

void GUITextFadeOut::Show(const std::string& text) {
    if (objectToFade) objectToFade->SetActive(true);
    if (textUI) textUI->text = text;
    StopRoutine(fade_);
}

void GUITextFadeOut::Write(const std::string& text) {
    Show(text);
    fade_ = StartRoutine(FadeScaled());
}

void GUITextFadeOut::WriteRealtime(const std::string& text) {
    Show(text);
    fade_ = StartRoutine(FadeRealtime());
}

void GUITextFadeOut::Reset() {
    if (objectToFade) objectToFade->SetActive(false);
}

void GUITextFadeOut::SetAlpha(float alpha) {
    if (!textUI) return;
    auto c = textUI->color();
    c.a = alpha;
    textUI->SetColor(c);
}

// Steps are counted from the time since the fade began, not from one wait after another:
// waits end on frame boundaries, and summing them would stretch the fade with the frame rate.
namespace {
int StepsSince(float start, float now, float period) {
    return int(std::floor((now - start) / period + 1e-4f));
}
} // namespace

engine::Routine GUITextFadeOut::FadeScaled() {
    SetAlpha(1);
    const float start = engine::Time::time();
    for (int step = 0; step < kSteps;) {
        co_await engine::NextFrame();
        step = std::min(kSteps, StepsSince(start, engine::Time::time(), 0.04f));
        SetAlpha(1.0f - float(step) / kSteps);
    }
    if (objectToFade) objectToFade->SetActive(false);
}

engine::Routine GUITextFadeOut::FadeRealtime() {
    SetAlpha(1);
    co_await engine::WaitForSecondsRealtime(4);
    const float start = engine::Time::unscaledTime();
    for (int step = 0; step < kSteps;) {
        co_await engine::NextFrame();
        step = std::min(kSteps, StepsSince(start, engine::Time::unscaledTime(), 0.5f));
        SetAlpha(1.0f - float(step) / kSteps);
    }
    if (objectToFade) objectToFade->SetActive(false);
}

} // namespace Fernwick::Game
