/*
 * Keeps the UI scale as one whole percentage in the preference store and hands it to every canvas
 * as a factor. Reads go through CurrentPercent, which yields only offered steps, and writes go
 * through SetCurrentPercent, which refuses other values. An arrow press moves along the step list,
 * stores and applies the result, then redraws the label.
 */
#include "game/ui/UiScaleSettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"

namespace Fernwick::Menu::Settings {

// DefaultPercent must stay in this list, because CurrentPercent falls back to it and Step looks
// that result up here.
const std::vector<int>& UiScaleSettings::Steps() {
    // Past 115 % the 1280×720 layout no longer fits a 16:9 screen.
    static const std::vector<int> steps = {80, 90, 100, 115};
    return steps;
}

int UiScaleSettings::CurrentPercent() {
    if (!engine::PlayerPrefs::HasKey(PreferenceKey)) return DefaultPercent;
    // Another type under the key reads as -1, which is no step either.
    int value = engine::PlayerPrefs::GetInt(PreferenceKey, -1);
    const auto& steps = Steps();
    if (std::find(steps.begin(), steps.end(), value) == steps.end()) {
        engine::Log::Warning("Stored UI scale " + std::to_string(value) + " is not one of the offered steps; using 100 %");
        return DefaultPercent;
    }
    return value;
}

bool UiScaleSettings::SetCurrentPercent(int percent) {
    const auto& steps = Steps();
    if (std::find(steps.begin(), steps.end(), percent) == steps.end()) {
        engine::Log::Warning("UI scale " + std::to_string(percent) + " % is not offered; it stays as it was");
        return false;
    }
    engine::PlayerPrefs::SetInt(PreferenceKey, percent);
    // The canvas takes a factor, so 115 becomes 1.15.
    engine::Canvas::SetUserScale(float(percent) / 100.0f);
    return true;
}

void UiScaleSettings::ApplyStoredScale() { engine::Canvas::SetUserScale(float(CurrentPercent()) / 100.0f); }

void UiScaleSettings::Step(int delta) {
    const auto& steps = Steps();
    auto it = std::find(steps.begin(), steps.end(), CurrentPercent());
    // Clamping stops the arrows at the ends: from 100 (index 2), +1 gives index 3, which is 115,
    // and another +1 gives 4, held at 3.
    int index = std::clamp(int(it - steps.begin()) + delta, 0, int(steps.size()) - 1);
    SetCurrentPercent(steps[size_t(index)]);
    Refresh();
}

void UiScaleSettings::MoveRight() { Step(+1); }
void UiScaleSettings::MoveLeft() { Step(-1); }

void UiScaleSettings::Refresh() {
    if (textCurrentScale) textCurrentScale->text = std::to_string(CurrentPercent()) + " %";
}

void UiScaleSettings::Start() {
    ApplyStoredScale();
    Refresh();
    ArrowSelector::Start();
}

} // namespace Fernwick::Menu::Settings
