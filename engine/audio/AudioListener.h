#pragma once
// The ear: master volume and pause for everything the running engine plays.
// SetVolume(0) mutes without stopping (sources still report isPlaying).
namespace engine {

class AudioListener {
public:
    // 0..1; values outside are clamped.
    static void SetVolume(float value);
    static float volume();
    static void SetPause(bool value);
    static bool pause();
};

} // namespace engine
