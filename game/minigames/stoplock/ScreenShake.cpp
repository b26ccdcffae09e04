/*
 * Jolts a transform around the pose it had at the start. Each frame is worked out from that pose,
 * not from the last frame, so the jolts don't add up to a drift.
 */
#include "game/minigames/stoplock/ScreenShake.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Fernwick::Data::Levels::StopTheLock {

engine::Routine ScreenShake::Shake(engine::Transform* transform, float intensity) {
    const engine::Vec3 position = transform->localPosition();
    const engine::Quat rotation = transform->localRotation();
    while (intensity > 0) {
        // At intensity 0.15 the offset is at most 0.15 * 120 = 18 units.
        engine::Vec3 offset = engine::Random::insideUnitSphere() * intensity * UNITS;
        offset.z = 0;
        transform->SetLocalPosition(position + offset);
        engine::Quat q = rotation;
        q.x += engine::Random::Range(-intensity, intensity) * 0.2f;
        q.y += engine::Random::Range(-intensity, intensity) * 0.2f;
        q.z += engine::Random::Range(-intensity, intensity) * 0.2f;
        q.w += engine::Random::Range(-intensity, intensity) * 0.2f;
        // Adding to the four parts breaks the unit length a rotation needs.
        transform->SetLocalRotation(glm::normalize(q));
        intensity -= DECAY;
        co_await engine::NextFrame{};
    }
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(rotation);
}

} // namespace Fernwick::Data::Levels::StopTheLock
