#include "game/minigames/cubeup/CameraFollow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Fernwick::Data::Levels::CubeUp {

void CameraFollow::Setup() {
    if (cubePlayerPos) distance = transform().position().y - cubePlayerPos->position().y;
}

void CameraFollow::Update() {
    if (!cubePlayerPos) return;
    engine::Vec3 p = transform().position();
    float target = cubePlayerPos->position().y + distance;
    // An ease-out restarted every frame covers twice the frame's share of what is left.
    float k = std::min(1.0f, 2 * engine::Time::deltaTime() / CATCH_UP_SECONDS);
    p.y += (target - p.y) * k;
    transform().SetPosition(p);
}

} // namespace Fernwick::Data::Levels::CubeUp
