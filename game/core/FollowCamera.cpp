#include "game/core/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/AnimalInput.h"
#include "game/core/Controls.h"
#include "game/core/WorldPointer.h"

namespace Fernwick::Game {

using engine::Vec3;
namespace math = engine::math;

float FollowCamera::TargetYaw() const {
    Vec3 fwd = target->forward();
    fwd.y = 0;
    if (glm::length(fwd) < 1e-3f) return yaw_;
    return std::atan2(fwd.x, fwd.z) * math::kRad2Deg;
}

Vec3 FollowCamera::Orbit() const {
    const float y = yaw_ * math::kDeg2Rad, p = pitch * math::kDeg2Rad;
    Vec3 back(std::sin(y) * std::cos(p), 0, std::cos(y) * std::cos(p));
    Vec3 look = target->position() + Vec3(0, lookHeight, 0);
    return look - back * distance + Vec3(0, std::sin(p) * distance, 0);
}

Vec3 FollowCamera::Resolve(const Vec3& wanted, int slot) {
    const uint32_t masks = blockMask | canopyMask | sightMask;
    const ResolveKey key{wanted,      target->position(), lookHeight, distance, clearance, sightHeight,
                         maxSightPitch, blockMask,        canopyMask, sightMask,
                         engine::Physics::World().QueryVersion(masks)};
    // Either answer will do: a settled or turning camera asks for the orbit place twice.
    for (const ResolveMemo& m : memo_)
        if (m.valid && m.key == key) return m.place;
    memo_[slot] = {key, Cast(wanted), true};
    return memo_[slot].place;
}

Vec3 FollowCamera::Cast(const Vec3& wanted) const {
    // Over a bank or hill before anything else: pulled in under it instead, the camera would
    // end up low beside the deer, looking at the bank.
    const Vec3 desired = KeepSight(wanted);
    Vec3 look = target->position() + Vec3(0, lookHeight, 0);
    Vec3 toCam = desired - look;
    float len = glm::length(toCam);
    Vec3 p = desired;
    engine::RaycastHit hit;
    if (len > 1e-3f) {
        Vec3 dir = toCam / len;
        float reach = len;
        // A sphere, not a ray, so the lens does not graze a trunk beside the line of sight.
        if (engine::Physics::SphereCast(look, 0.25f, dir, hit, len, blockMask, engine::QueryTriggerInteraction::Ignore))
            reach = std::min(reach, hit.distance);
        if (canopyMask &&
            engine::Physics::SphereCast(look, 0.3f, dir, hit, len, canopyMask, engine::QueryTriggerInteraction::Collide))
            reach = std::min(reach, hit.distance);
        if (reach < len) p = look + dir * std::max(0.5f, reach - clearance);
    }
    if (engine::Physics::Raycast(p + Vec3(0, 50, 0), Vec3(0, -1, 0), hit, 100.0f, blockMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        p.y = std::max(p.y, hit.point.y + clearance);
    }
    return OutOfCrowns(KeepSight(p));
}

Vec3 FollowCamera::OutOfCrowns(const Vec3& eye) const {
    // The casts above miss a crown they start inside (a deer under a low pine), and climbing
    // over a bank can lift the lens into one: in towards the deer, then down under the leaves.
    auto inCrown = [&](const Vec3& at) {
        return engine::Physics::CheckSphere(at, 0.3f, canopyMask, engine::QueryTriggerInteraction::Collide);
    };
    if (!canopyMask || !inCrown(eye)) return eye;
    const Vec3 look = target->position() + Vec3(0, lookHeight, 0);
    for (float f = 0.85f; f > 0.1f; f -= 0.15f) {
        const Vec3 c = look + (eye - look) * f;
        if (!inCrown(c)) return c;
    }
    const float floor = target->position().y + clearance;
    for (Vec3 c = eye; c.y > floor; c.y -= 0.25f)
        if (!inCrown(c)) return c;
    return eye;
}

bool FollowCamera::SeesLegs(const Vec3& eye) const {
    const Vec3 low = target->position() + Vec3(0, sightHeight, 0);
    // Aimed a little under the lens, so the land also clears the sphere cast of the look line.
    const Vec3 d = eye - Vec3(0, 0.35f, 0) - low;
    const float len = glm::length(d);
    engine::RaycastHit hit;
    return len < 1e-3f ||
           !engine::Physics::Raycast(low, d / len, hit, len, sightMask, engine::QueryTriggerInteraction::Ignore);
}

Vec3 FollowCamera::KeepSight(const Vec3& eye) const {
    if (!sightMask || SeesLegs(eye)) return eye;
    const Vec3 look = target->position() + Vec3(0, lookHeight, 0);
    const float top = look.y + distance * std::sin(maxSightPitch * math::kDeg2Rad);
    // Up over the bank first, so the view keeps its direction and distance...
    for (float y = eye.y + 0.25f; y < top; y += 0.25f)
        if (SeesLegs({eye.x, y, eye.z})) return {eye.x, y, eye.z};
    // ...and with a hill right behind the deer, in towards it from up there.
    const Vec3 high(eye.x, std::max(eye.y, top), eye.z);
    for (float f = 0.85f; f > 0.1f; f -= 0.15f) {
        Vec3 c = look + (high - look) * f;
        if (SeesLegs(c)) return c;
    }
    return eye;
}

void FollowCamera::Snap() {
    if (!target || !target->gameObject().IsAlive()) return;
    yaw_ = TargetYaw();
    transform().SetPosition(Resolve(Orbit(), 0));
    transform().LookAt(target->position() + Vec3(0, lookHeight, 0));
}

void FollowCamera::LateUpdate() {
    if (!target || !target->gameObject().IsAlive()) return;
    float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // paused: the camera holds still under the windows
    // The player's turn: drag on free screen, the right stick.
    engine::Vec2 drag = pointer ? pointer->LookDelta() : engine::Vec2(0);
    float stickX = engine::Input::GetAxisRaw(Controls::LOOK_X), stickY = engine::Input::GetAxisRaw(Controls::LOOK_Y);
    if (!std::isfinite(stickX)) stickX = 0;
    if (!std::isfinite(stickY)) stickY = 0;
    yaw_ += drag.x * dragDegreesPerPixel + stickX * stickDegreesPerSecond * dt;
    pitch = std::clamp(pitch - drag.y * dragDegreesPerPixel - stickY * stickDegreesPerSecond * 0.5f * dt, minPitch,
                       maxPitch);
    const bool turning = drag != engine::Vec2(0) || stickX != 0 || stickY != 0;
    // Back behind the deer only while it is pushed forward and the player is not turning.
    if (input && input->v > 0.3f && !turning) {
        float k = 1.0f - std::exp(-recentreRate * input->v * dt);
        yaw_ += math::DeltaAngle(yaw_, TargetYaw()) * k;
    }
    yaw_ = std::remainder(yaw_, 360.0f);
    float k = 1.0f - std::exp(-followSharpness * dt);
    Vec3 current = transform().position();
    Vec3 wanted = Resolve(Orbit(), 0);
    // The player's own turn is followed at once; the lag is only for the deer's motion.
    Vec3 p = turning ? wanted : current + (wanted - current) * k;
    transform().SetPosition(Resolve(p, 1));
    transform().LookAt(target->position() + Vec3(0, lookHeight, 0));
}

} // namespace Fernwick::Game
