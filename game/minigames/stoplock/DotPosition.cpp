/*
 * Puts the dot on the lock's ring by turning its holder to an angle measured from the needle's
 * current one, then swells it from nothing to full size. Placing or hiding the dot first stops the
 * last grow routine, so an old one can't go on scaling it. The needle's hit test reads the dot's
 * position and width from here.
 */
#include "game/minigames/stoplock/DotPosition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/stoplock/GameManager.h"
#include "game/minigames/stoplock/Player.h"

namespace Fernwick::Data::Levels::StopTheLock {

void DotPosition::SetRotation(float degrees) {
    // The needle's angle isn't wrapped, so large or negative values can arrive. fmod keeps the
    // sign: -400 gives -40, and then 320.
    angle_ = std::fmod(degrees, 360.0f);
    if (angle_ < 0) angle_ += 360;
    transform().SetLocalEulerAngles({0, 0, angle_});
}

void DotPosition::DoPosition() {
    float offset = engine::Random::value() < 0.5f ? engine::Random::Range(MIN_OFFSET, MAX_OFFSET)
                                                  : engine::Random::Range(-MAX_OFFSET, -MIN_OFFSET);
    float needle = player() ? player()->Angle() : 0;
    SetRotation(needle + offset);
    StopRoutine(grow_);
    grow_ = StartRoutine(Grow());
}

void DotPosition::HideDot() {
    StopRoutine(grow_);
    if (dotTransform) dotTransform->SetLocalScale(0);
}

engine::Routine DotPosition::Grow() {
    if (!dotTransform) co_return;
    for (float t = 0; t < GROW_SECONDS; t += engine::Time::deltaTime()) {
        dotTransform->SetLocalScale(t / GROW_SECONDS);
        co_await engine::NextFrame{};
    }
    dotTransform->SetLocalScale(1);
}

float DotPosition::GetDotSize() const { return dotRectTransform ? dotRectTransform->sizeDelta().x : 0; }

engine::Vec2 DotPosition::GetPosition() const { return OnFace(transform(), dotTransform); }

} // namespace Fernwick::Data::Levels::StopTheLock
