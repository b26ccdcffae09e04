#pragma once
// Frame time as the game sees it. Scaled time stops at time scale 0; unscaled time does not.
// Values belong to the running Engine; the static accessors read the current one.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

class TimeState {
public:
    // The clocks are kept in whole nanoseconds, each frame's delta rounded once: a float sum
    // of deltas drifts below the true time, and a one-second wait at 1/60 s took 61 frames.
    // The float fields below are read from these. Non-finite seconds give 0 or the far end.
    static int64_t ToTicks(double seconds) {
        if (std::isnan(seconds)) return 0;
        constexpr double kFar = 9e18;
        return std::llround(std::clamp(seconds * 1e9, -kFar, kFar));
    }
    static float ToSeconds(int64_t ticks) { return float(double(ticks) * 1e-9); }
    int64_t timeTicks = 0;
    int64_t unscaledTimeTicks = 0;

    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float time = 0;               // scaled seconds since start
    float unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // scaled seconds per physics step
    float levelLoadTime = 0;       // scaled time when the last whole-scene load finished
    long long frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeScale();
    // Negative or non-finite values become 0.
    static void SetTimeScale(float value);
    static float fixedDeltaTime();
    static float fixedUnscaledDeltaTime();
    static void SetFixedDeltaTime(float value);
    static float timeSinceLevelLoad();
    static long long frameCount();
};

} // namespace engine
