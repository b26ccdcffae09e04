#include "game/core/FollowCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace Fernwick::Game {

using engine::Vec3;
namespace math = engine::math;

Vec3 FollowCamera::Desired(float& yaw) const {
    Vec3 fwd = target->forward();
    fwd.y = 0;
    fwd = math::Normalized(fwd);
    if (glm::length(fwd) < 0.5f) fwd = Vec3(0, 0, 1);
    yaw = std::atan2(fwd.x, fwd.z) * math::kRad2Deg;
    return target->position() - fwd * distance + Vec3(0, height, 0);
}

Vec3 FollowCamera::Resolve(const Vec3& desired) const {
    Vec3 look = target->position() + Vec3(0, lookHeight, 0);
    Vec3 toCam = desired - look;
    float len = glm::length(toCam);
    Vec3 p = desired;
    engine::RaycastHit hit;
    if (len > 1e-3f && engine::Physics::Raycast(look, toCam / len, hit, len, blockMask,
                                                engine::QueryTriggerInteraction::Ignore)) {
        p = look + toCam / len * std::max(0.5f, hit.distance - clearance);
    }
    if (engine::Physics::Raycast(p + Vec3(0, 50, 0), Vec3(0, -1, 0), hit, 100.0f, blockMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        p.y = std::max(p.y, hit.point.y + clearance);
    }
    return p;
}

void FollowCamera::Snap() {
    if (!target || !target->gameObject().IsAlive()) return;
    Vec3 p = Resolve(Desired(yaw_));
    transform().SetPosition(p);
    transform().LookAt(target->position() + Vec3(0, lookHeight, 0));
}

void FollowCamera::LateUpdate() {
    if (!target || !target->gameObject().IsAlive()) return;
    float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    float yaw = 0;
    Desired(yaw);
    // Lag the swing around the deer more than the distance, so turns feel smooth.
    float k = 1.0f - std::exp(-followSharpness * dt);
    yaw_ += math::DeltaAngle(yaw_, yaw) * k * 0.6f;
    Vec3 back = Vec3(std::sin(yaw_ * math::kDeg2Rad), 0, std::cos(yaw_ * math::kDeg2Rad));
    Vec3 swung = target->position() - back * distance + Vec3(0, height, 0);
    Vec3 current = transform().position();
    Vec3 p = current + (swung - current) * k;
    p = Resolve(p);
    transform().SetPosition(p);
    transform().LookAt(target->position() + Vec3(0, lookHeight, 0));
}

} // namespace Fernwick::Game
