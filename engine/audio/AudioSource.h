#pragma once
// A component that plays clips through the engine's audio system. Sound is 2D: the
// object's position and any spatial blend are ignored.
//
// isPlaying() is true while any sound started here (Play or PlayOneShot) lasts: its clip
// length divided by its pitch, on the audio clock (real time that stops while audio is
// paused; see AudioSystem), or until Stop() for a looping Play. It does not ask the device,
// so it reads the same headless and with sound. volume, pitch, loop and mute are read
// when a sound starts; changing them affects the next one.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 3.0f;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // kMinPitch..kMaxPitch
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays `clip` each time the source is enabled

    // Starts `clip` from the beginning (a previous Play on this source stops; one-shots go on).
    void Play();
    // Stops everything this source started.
    void Stop();
    // Plays a clip once at volume × volumeScale, overlapping whatever else plays here.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id;
        double endsAt;  // audio clock; infinity for a loop
        bool main;
    };
    VoiceId Start(const std::shared_ptr<AudioClip>& c, float vol, bool looping, bool main);
    AudioSystem& System() const;
    void Prune();

    std::vector<Voice> voices_;
};

} // namespace engine
