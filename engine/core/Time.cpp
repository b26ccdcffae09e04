/*
 * Answers time queries from the current engine's TimeState, so an engine must be running before
 * any of them is called. Inside a physics step deltaTime() gives the fixed step instead of the
 * frame's delta.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

static TimeState& T() { return Engine::Current().TimeData(); }

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return T().time; }
float Time::unscaledTime() { return T().unscaledTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float value) {
    if (!std::isfinite(value) || value < 0) value = 0;
    T().timeScale = value;
}
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Real seconds per physics step: 0.02 at time scale 0.5 gives 0.04. At scale 0 the division is
// skipped.
float Time::fixedUnscaledDeltaTime() {
    auto& t = T();
    return t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}
// Values that are non-finite or not above 0.0001 are ignored, and the old step stays.
void Time::SetFixedDeltaTime(float value) {
    if (std::isfinite(value) && value > 1e-4f) T().fixedDeltaTime = value;
}
float Time::timeSinceLevelLoad() { return T().time - T().levelLoadTime; }
long long Time::frameCount() { return T().frameCount; }

} // namespace engine
