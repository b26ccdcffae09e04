/*
 * Reads the sound choice from the preference store, shows it and turns it into a master volume of
 * 1 or 0. Start brings label, volume and selector in line with the stored state; from then on a
 * press on either button runs ChangeState, which stores, applies and shows the next value. With
 * two states both directions lead to the other one, so the buttons share a handler.
 */
#include "game/ui/SoundSettings.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Menu::Settings {

// CurrentSoundState compares the stored text with these same words, so changing one makes saved
// choices unreadable and they fall back to On.
const char* ToString(SoundState state) { return state == SoundState::Off ? "Off" : "On"; }

namespace {
void ApplyVolume(SoundState state) { engine::AudioListener::SetVolume(state == SoundState::On ? 1.0f : 0.0f); }
} // namespace

SoundState SoundSettings::CurrentSoundState() {
    std::string stored = engine::PlayerPrefs::GetString(PreferenceKey, "On");
    if (stored == "On") return SoundState::On;
    if (stored == "Off") return SoundState::Off;
    engine::Log::Warning("Stored sound state '" + stored + "' is neither On nor Off; sound stays on");
    return SoundState::On;
}

// Only stores the choice; the volume does not change here.
void SoundSettings::SetCurrentSoundState(SoundState state) { engine::PlayerPrefs::SetString(PreferenceKey, ToString(state)); }

void SoundSettings::ApplyStoredState() { ApplyVolume(CurrentSoundState()); }

void SoundSettings::Start() {
    // The order matters to the skip at the end: with On stored, the first value is passed over and
    // a press gives Off; with Off stored, a press gives On.
    soundEnumerator = Utils::EnumGenerator<SoundState>{SoundState::On, SoundState::Off};
    SoundState current = CurrentSoundState();
    Show(current);
    ApplyVolume(current);
    wiredRight_ = moveRightButton;
    wiredLeft_ = moveLeftButton;
    if (moveRightButton) moveRightButton->onClick.AddListener(this, &SoundSettings::ChangeState);
    if (moveLeftButton) moveLeftButton->onClick.AddListener(this, &SoundSettings::ChangeState);
    // The next value the selector gives is the other state.
    if (current == SoundState::On) soundEnumerator.GetNext();
}

void SoundSettings::OnDestroy() {
    if (auto* b = wiredRight_.Get()) b->onClick.RemoveListener(this, &SoundSettings::ChangeState);
    if (auto* b = wiredLeft_.Get()) b->onClick.RemoveListener(this, &SoundSettings::ChangeState);
}

void SoundSettings::ChangeState() {
    SoundState next = soundEnumerator.GetNext();
    SetCurrentSoundState(next);
    ApplyVolume(next);
    Show(next);
}

void SoundSettings::Show(SoundState state) {
    if (textCurrentState) textCurrentState->text = Localization::LocalizationService::GetTextByKey(ToString(state));
}

} // namespace Fernwick::Menu::Settings
