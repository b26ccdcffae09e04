/*
 * Moves a transform's height in a straight line over time, one step per frame, rereading the
 * position so that sideways movement made meanwhile is kept.
 */
#include "game/minigames/cubeup/LiftY.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Fernwick::Data::Levels::CubeUp {

engine::Routine LiftY(engine::Transform& transform, float from, float to, float seconds) {
    for (float t = 0; t < seconds; t += engine::Time::deltaTime()) {
        engine::Vec3 p = transform.position();
        p.y = from + (to - from) * (t / seconds);
        transform.SetPosition(p);
        co_await engine::NextFrame{};
    }
    // The loop stops short of the end, so this lands exactly on it; with zero seconds it is the
    // whole move.
    engine::Vec3 p = transform.position();
    p.y = to;
    transform.SetPosition(p);
}

} // namespace Fernwick::Data::Levels::CubeUp
