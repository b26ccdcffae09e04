#include "game/ui/MapObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Fernwick::Game {

void MapObject::Start() { StartRoutine(FollowLoop()); }

void MapObject::SetTarget(engine::Transform* newTarget) {
    target = newTarget;
    followed_ = newTarget;
    targetObject_ = newTarget ? &newTarget->gameObject() : nullptr;
}

void MapObject::Follow() {
    // A target set through the field is taken up here, while it is known to be alive.
    if (target != followed_) SetTarget(target);
    if (!target) return;
    if (!targetObject_.Get()) {
        SetTarget(nullptr);
        return;
    }
    float yaw = engine::math::EulerAngles(target->rotation()).y;
    transform().SetPositionAndRotation(target->position() + engine::Vec3(0, HEIGHT, 0), engine::math::Euler(0, yaw, 0));
}

engine::Routine MapObject::FollowLoop() {
    for (;;) {
        Follow();
        co_await engine::WaitForSecondsRealtime(PERIOD);
    }
}

} // namespace Fernwick::Game
