#pragma once
// Where sounds go: a real mixer or nothing. The audio system owns one; sources reach it
// through the system, never directly.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// A started sound on a device; 0 = nothing was started.
using VoiceId = uint64_t;

struct PlayRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1 before the master volume
    float pitch = 1;   // playback speed factor; also shifts the pitch
    bool loop = false;
    double time = 0;   // the audio clock when asked (seconds), for records and logs
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    virtual VoiceId Play(const PlayRequest& request) = 0;
    // Stopping a voice that already ended does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Once a frame, for housekeeping.
    virtual void Update() {}
};

} // namespace engine
