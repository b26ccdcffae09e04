/*
 * Lays a random jolt over the position the camera has been given, remembering it in lastOffset_ so
 * the next frame can take it off again. Setup must run while the camera is in its starting place,
 * which it records.
 */
#include "game/minigames/cubeup/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/minigames/cubeup/GameManager.h"

namespace Fernwick::Data::Levels::CubeUp {

void CameraShake::Setup() {
    defaultPos = transform().position();
    shakeTimer = -1;
}

void CameraShake::ShakeCamera(float power, float duration) {
    shakeAmount = power;
    shakeTimer = duration;
}

void CameraShake::LateUpdate() {
    // Each offset replaces the last, so the shake stays around the followed position.
    engine::Vec3 p = transform().position() - lastOffset_;
    lastOffset_ = engine::Vec3(0);
    // A duration of 0 still gives one jolt; -1 means idle.
    if (shakeTimer >= 0) {
        lastOffset_ = engine::Vec3(engine::Random::insideUnitCircle() * shakeAmount, 0);
        transform().SetPosition(p + lastOffset_);
        shakeTimer -= engine::Time::deltaTime();
    } else if (gameManager && gameManager->gameOver) {
        // Halves the gap each frame, 0.08 to 0.04 to 0.02; the height is left alone.
        p.x += (defaultPos.x - p.x) * 0.5f;
        p.z += (defaultPos.z - p.z) * 0.5f;
        transform().SetPosition(p);
    }
}

} // namespace Fernwick::Data::Levels::CubeUp
