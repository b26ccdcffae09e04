#pragma once
// The real mixer, on SDL_mixer: 44.1 kHz 16-bit stereo. Clips are converted on first use
// to the device format and cached; a pitch is played as a resampled copy, pitches rounded
// to steps of 1/32 so a random pitch range keeps only a few copies per clip. Channels grow
// (up to 256) when all are busy. Only one can be open at a time (SDL_mixer is global).
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlMixerAudioDevice final : public AudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kPitchSteps = 32;

    // Null, with one log line, when there is no sound device (or one is already open).
    static std::unique_ptr<SdlMixerAudioDevice> Open();
    ~SdlMixerAudioDevice() override;

    const char* Name() const override { return "sdl_mixer"; }
    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;
    void Update() override;

    // Loudest mixed sample (0..1) since the last call, seen after the master volume.
    float TakeMixedPeak();
    int channelCount() const;
    size_t cachedBytes() const;

    struct Impl;

private:
    explicit SdlMixerAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
