/*
 * Adds each frame's scaled time to curTime, which Ready compares with cooldown.
 */
#include "game/utils/Timer.h"

#include "engine/core/Time.h"

namespace Fernwick::Utils {

void Timer::Update() { curTime += engine::Time::deltaTime(); }

} // namespace Fernwick::Utils
