#pragma once
// The graphics quality selector of the settings screen. The level index is kept in the
// preference store under "indQual"; the level names double as localization keys.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Fernwick::Menu::Settings {

class GraphicSettingsController : public engine::Component {
public:
    static constexpr const char* PreferenceKey = "indQual";

    engine::Button* moveRightButton = nullptr;
    engine::Button* moveLeftButton = nullptr;
    engine::Text* textCurrentQuailty = nullptr;
    std::vector<std::string> namesQualitySettings;

    // The engine's current level when nothing is stored.
    static int IndexCurrentQuality();
    static void SetIndexCurrentQuality(int index);

    // The stored level applied to the engine; for start-up before any settings screen opens.
    static void ApplyStoredQuality();
    // An index past the end becomes 0, a negative one the last of count levels.
    static int Wrap(int index, int count);

    // Wraps the index into the levels (past the end → 0, negative → last), sets the engine's
    // level, shows its name and returns the wrapped index.
    int Apply(int index);
    void MoveRight();
    void MoveLeft();

    void Start() override;
    void OnDestroy() override;

private:
    // The buttons wired in Start, to unwire them if they outlive this selector.
    engine::WeakRef<engine::Button> wiredRight_, wiredLeft_;
};

} // namespace Fernwick::Menu::Settings
