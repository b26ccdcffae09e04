#pragma once
// The engine's audio: owns the device and the clip library, keeps the master volume and
// pause, and runs the audio clock sources judge "still playing" by. The audio clock is
// real (unscaled) time that stands still while audio is paused, so time scale 0 does not
// cut sounds short and a paused sound is still "playing" when it resumes.
//
// Device: what the constructor is given, else DefaultDeviceKind() (process-wide, Silent
// unless the app chose Sdl). An Sdl device that cannot open falls back to silence.
#include <memory>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

enum class AudioDeviceKind { Silent, Sdl };

class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    explicit AudioSystem(AudioDeviceKind kind);
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    static void SetDefaultDeviceKind(AudioDeviceKind kind);
    static AudioDeviceKind DefaultDeviceKind();
    // Never null: an Sdl request that fails gives a silent device (one log line).
    static std::unique_ptr<AudioDevice> CreateDevice(AudioDeviceKind kind);
    // The system of the running engine, added on first use.
    static AudioSystem& Of(Engine& engine);

    AudioDevice& device() { return *device_; }
    AudioClipLibrary& clips() { return clips_; }

    // Seconds of audio time (see above).
    double playbackTime() const { return clock_; }
    // Clamped to 0..1; non-finite → ignored.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Stamps the request with the audio clock and hands it to the device.
    VoiceId Play(PlayRequest request);
    void Stop(VoiceId voice);

    int Order() const override { return 100; }
    void BeginFrame() override;
    void EndFrame() override;

private:
    std::unique_ptr<AudioDevice> device_;
    AudioClipLibrary clips_;
    double clock_ = 0;
    float masterVolume_ = 1;
    bool paused_ = false;
};

} // namespace engine
