#pragma once
// The UI scale selector of the settings screen: a few steps around 100 %, kept in the
// preference store under "uiScale" as a whole percentage and applied to every canvas at once.
#include <vector>

#include "engine/ui/Text.h"
#include "game/ui/ArrowSelector.h"

namespace Fernwick::Menu::Settings {

class UiScaleSettings : public ArrowSelector {
public:
    static constexpr const char* PreferenceKey = "uiScale";
    static constexpr int DefaultPercent = 100;
    // In order; the arrows step through them and stop at the ends.
    static const std::vector<int>& Steps();

    engine::Text* textCurrentScale = nullptr;

    // The stored step; nothing stored gives 100, anything that is not one of the steps is
    // logged and gives 100 too.
    static int CurrentPercent();
    // Stores and applies a step (a value that is not one is refused).
    static bool SetCurrentPercent(int percent);
    // The stored scale applied to the canvases; for start-up before any settings screen opens.
    static void ApplyStoredScale();

    void MoveRight() override;
    void MoveLeft() override;
    void Refresh();

    void Start() override;

private:
    void Step(int delta);
};

} // namespace Fernwick::Menu::Settings
