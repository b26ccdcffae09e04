/*
 * Plays the countdown on a label and raises AnimationFinished at its end. StartCountdown resets
 * the label and calls Step, and each finished tween calls Step again with the next number, so the
 * step index is the only progress kept. The label must live until the last step.
 */
#include "game/minigames/MiniGameStartAnimaton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/SoundController.h"

namespace Fernwick::Data::Levels {

void MiniGameStartAnimaton::StartCountdown(engine::Text* label) {
    if (!label) {
        engine::Log::Warning("Mini-game countdown has no label; starting at once");
        AnimationFinished.Raise();
        return;
    }
    label->gameObject().SetActive(true);
    label->transform().SetLocalScale(engine::Vec3(0));
    if (auto* sound = Sound::SoundController::Instance()) sound->Play(START_SOUND, 1, 1);
    Step(label, 0);
}

void MiniGameStartAnimaton::Step(engine::Text* label, int step) {
    const char* keys[] = {COUNTDOWN_FIRST_MESSAGE, COUNTDOWN_SECOND_MESSAGE, COUNTDOWN_THIRD_MESSAGE};
    // Steps 0 to 2 show the fixed digits, step 3 the localized start word, and step 4 hides the
    // label and reports the end.
    if (step > 3) {
        label->gameObject().SetActive(false);
        AnimationFinished.Raise();
        return;
    }
    label->text = step < 3 ? keys[step] : Localization::LocalizationService::GetTextByKey(COUNTDOWN_START_MESSAGE);
    // Scaled to zero before the tween's delay, so the new text stays unseen during the gap.
    label->transform().SetLocalScale(engine::Vec3(0));
    // Chained on completion, so no frame is lost between the steps.
    engine::Tween::Scale(label->transform(), 1.0f, GROW_SECONDS)
        .SetDelay(step == 0 ? 0 : GAP_SECONDS)
        .OnComplete([this, label, step] { Step(label, step + 1); });
}

} // namespace Fernwick::Data::Levels
