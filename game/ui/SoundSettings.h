#pragma once
// The sound on/off selector of the settings screen. The choice is kept in the preference
// store under "sndState" as "On" or "Off" and applied as the master volume.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/utils/EnumGenerator.h"

namespace Fernwick::Menu::Settings {

enum class SoundState { On = 0, Off = 1 };

// The value's name, which is also its localization key.
const char* ToString(SoundState state);

class SoundSettings : public engine::Component {
public:
    static constexpr const char* PreferenceKey = "sndState";

    engine::Button* moveRightButton = nullptr;
    engine::Button* moveLeftButton = nullptr;
    engine::Text* textCurrentState = nullptr;
    Utils::EnumGenerator<SoundState> soundEnumerator;

    // On when nothing (or something unreadable) is stored.
    static SoundState CurrentSoundState();
    static void SetCurrentSoundState(SoundState state);
    // The stored state as master volume; for start-up before any settings screen opens.
    static void ApplyStoredState();

    void ChangeState();
    // Shows the stored state's name again (after a language change).
    void Refresh() { Show(CurrentSoundState()); }

    void Start() override;
    void OnDestroy() override;

private:
    // The buttons wired in Start, to unwire them if they outlive this selector.
    engine::WeakRef<engine::Button> wiredRight_, wiredLeft_;
    void Show(SoundState state);
};

} // namespace Fernwick::Menu::Settings
