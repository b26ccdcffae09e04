#include "game/ui/MapObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Fernwick::Game {

void MapObject::Start() { StartRoutine(FollowLoop()); }

void MapObject::Follow() {
    if (!target) return;
    if (target != followed_) {
        followed_ = target;
        followedLife_ = &target->gameObject();
    }
    if (!followedLife_) return;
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
