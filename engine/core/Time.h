#pragma once
// Frame time as the game sees it. Scaled time stops at time scale 0; unscaled time does not.
// Values belong to the running Engine; the static accessors read the current one.

namespace engine {

class TimeState {
public:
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
