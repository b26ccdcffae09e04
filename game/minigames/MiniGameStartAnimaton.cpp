#include "game/minigames/MiniGameStartAnimaton.h"

#include <string>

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
    StartRoutine(Countdown(label));
}

engine::Routine MiniGameStartAnimaton::Countdown(engine::Text* label) {
    const std::string steps[] = {COUNTDOWN_FIRST_MESSAGE, COUNTDOWN_SECOND_MESSAGE, COUNTDOWN_THIRD_MESSAGE,
                                 Localization::LocalizationService::GetTextByKey(COUNTDOWN_START_MESSAGE)};
    bool first = true;
    for (const std::string& text : steps) {
        label->text = text;
        label->transform().SetLocalScale(engine::Vec3(0));
        if (!first) co_await engine::WaitForSeconds(GAP_SECONDS);
        first = false;
        grown_ = false;
        engine::Tween::Scale(label->transform(), 1.0f, GROW_SECONDS).OnComplete([this] { grown_ = true; });
        co_await engine::WaitUntil([this] { return grown_; });
    }
    label->gameObject().SetActive(false);
    AnimationFinished.Raise();
}

} // namespace Fernwick::Data::Levels
