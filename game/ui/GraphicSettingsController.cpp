/*
 * Steps the engine through its quality levels and remembers the choice. The stored index is the
 * state that ApplyStoredQuality, Start and the two buttons share; it may be out of range, so it
 * goes through Wrap before it reaches the engine. Start must run before a move can take effect, as
 * it loads the level names that Apply uses for both the count and the label.
 */
#include "game/ui/GraphicSettingsController.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Menu::Settings {

int GraphicSettingsController::IndexCurrentQuality() {
    return engine::PlayerPrefs::GetInt(PreferenceKey, engine::QualitySettings::GetQualityLevel());
}

namespace {
// The stored index, said in the log when it is not one of the levels (it still wraps).
int CheckedStoredIndex(int count) {
    const int stored = GraphicSettingsController::IndexCurrentQuality();
    if (count > 0 && (stored < 0 || stored >= count))
        engine::Log::Warning("Stored graphics quality " + std::to_string(stored) + " is not one of the " +
                             std::to_string(count) + " levels; using level " +
                             std::to_string(GraphicSettingsController::Wrap(stored, count)));
    return stored;
}
} // namespace

void GraphicSettingsController::SetIndexCurrentQuality(int index) { engine::PlayerPrefs::SetInt(PreferenceKey, index); }

// A step past either end comes round, but this is no modulo: with 3 levels, 3 and 7 both give 0,
// and -1 and -5 both give 2.
int GraphicSettingsController::Wrap(int index, int count) {
    if (count <= 0) return 0;
    if (index >= count) return 0;
    if (index < 0) return count - 1;
    return index;
}

void GraphicSettingsController::ApplyStoredQuality() {
    // Nothing stored: the engine's own level stays.
    if (!engine::PlayerPrefs::HasKey(PreferenceKey)) return;
    const int count = engine::QualitySettings::count();
    engine::QualitySettings::SetQualityLevel(Wrap(CheckedStoredIndex(count), count));
}

int GraphicSettingsController::Apply(int index) {
    int count = int(namesQualitySettings.size());
    // With no names loaded the engine's level is left alone.
    if (count == 0) return 0;
    index = Wrap(index, count);
    engine::QualitySettings::SetQualityLevel(index);
    if (textCurrentQuailty)
        textCurrentQuailty->text = Localization::LocalizationService::GetTextByKey(namesQualitySettings[size_t(index)]);
    return index;
}

void GraphicSettingsController::MoveRight() {
    // The raw step is stored first and may be out of range; the second line replaces it with the
    // index Apply wrapped. With 3 levels, 2 is stored as 3, then as 0.
    SetIndexCurrentQuality(IndexCurrentQuality() + 1);
    SetIndexCurrentQuality(Apply(IndexCurrentQuality()));
}

void GraphicSettingsController::MoveLeft() {
    SetIndexCurrentQuality(IndexCurrentQuality() - 1);
    SetIndexCurrentQuality(Apply(IndexCurrentQuality()));
}

void GraphicSettingsController::Start() {
    namesQualitySettings = engine::QualitySettings::names();
    // Applies without storing: an out-of-range preference is kept until a button is pressed.
    Apply(CheckedStoredIndex(int(namesQualitySettings.size())));
    wiredRight_ = moveRightButton;
    wiredLeft_ = moveLeftButton;
    if (moveRightButton) moveRightButton->onClick.AddListener(this, &GraphicSettingsController::MoveRight);
    if (moveLeftButton) moveLeftButton->onClick.AddListener(this, &GraphicSettingsController::MoveLeft);
}

void GraphicSettingsController::OnDestroy() {
    if (auto* b = wiredRight_.Get()) b->onClick.RemoveListener(this, &GraphicSettingsController::MoveRight);
    if (auto* b = wiredLeft_.Get()) b->onClick.RemoveListener(this, &GraphicSettingsController::MoveLeft);
}

} // namespace Fernwick::Menu::Settings
