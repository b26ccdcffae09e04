/*
 * Animates one floating text in a single routine: a crit shrinks to normal size, then the text
 * drifts and fades, and at the end the object is switched off. Play stops a run still going, so
 * two never move the same label.
 */
#include "game/minigames/cubeup/CombatText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Fernwick::Data::Levels::CubeUp {

void CombatText::Play() {
    StopRoutine(run_);
    run_ = StartRoutine(Run());
}

engine::Routine CombatText::Run() {
    auto* label = GetComponent<engine::Text>();
    auto& rect = engine::RectTransform::Of(gameObject());
    if (crit) {
        for (float t = 0; t < critAnim; t += engine::Time::deltaTime()) {
            // Shrinks from 1.6 to 1, passing 1.3 halfway.
            transform().SetLocalScale(1.6f - 0.6f * (t / critAnim));
            co_await engine::NextFrame{};
        }
        // The loop ends without drawing the last step, so the exact size is set here.
        transform().SetLocalScale(1);
    }
    // Read once, as the loop overwrites the alpha; fading from the current value would compound.
    const float startAlpha = label ? label->color().a : 1;
    for (float t = 0; t < fadeTime; t += engine::Time::deltaTime()) {
        rect.SetAnchoredPosition(rect.anchoredPosition() + direction * speed * engine::Time::deltaTime());
        if (label) {
            engine::Color c = label->color();
            c.a = startAlpha * (1 - t / fadeTime);
            label->SetColor(c);
        }
        co_await engine::NextFrame{};
    }
    gameObject().SetActive(false);
}

} // namespace Fernwick::Data::Levels::CubeUp
