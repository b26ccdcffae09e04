/*
 * Starts sounds through the audio system and remembers each as a voice with the audio-clock time
 * at which it will end. Play and PlayOneShot both go through Start; the main flag marks the Play
 * voice, so a new Play replaces that one and leaves one-shots alone. Expired voices may stay
 * listed until a later Start prunes them, which is why isPlaying compares end times.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem& AudioSource::System() const { return AudioSystem::Of(gameObject().engine()); }

void AudioSource::Prune() {
    const double now = System().playbackTime();
    std::erase_if(voices_, [now](const Voice& v) { return v.endsAt <= now; });
}

VoiceId AudioSource::Start(const std::shared_ptr<AudioClip>& c, float vol, bool looping, bool main) {
    if (!c) {
        Log::Warning("AudioSource on \"" + name() + "\": no clip to play");
        return 0;
    }
    if (!isActiveAndEnabled()) return 0;
    auto& system = System();
    float p = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    float v = std::isfinite(vol) ? std::max(vol, 0.0f) : 0.0f;
    PlayRequest request{c, mute ? 0.0f : v, p, looping, 0};
    VoiceId id = system.Play(request);
    // Playback speed scales the duration: a 2 s clip at pitch 0.5 ends 4 s from now.
    double ends = looping ? std::numeric_limits<double>::infinity() : system.playbackTime() + c->length() / p;
    Prune();
    // Kept even when the device returned 0, so isPlaying does not depend on the device;
    // AudioSystem::Stop ignores that id.
    voices_.push_back({id, ends, main});
    return id;
}

void AudioSource::Play() {
    if (isActiveAndEnabled()) {
        auto& system = System();
        // The old main voice goes before Start runs, so it stops even when clip is null.
        std::erase_if(voices_, [&](const Voice& v) {
            if (v.main) system.Stop(v.id);
            return v.main;
        });
    }
    Start(clip, std::clamp(volume, 0.0f, 1.0f), loop, true);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    Start(oneShot, std::clamp(volume, 0.0f, 1.0f) * volumeScale, false, false);
}

void AudioSource::Stop() {
    if (voices_.empty()) return;
    auto& system = System();
    for (auto& v : voices_) system.Stop(v.id);
    voices_.clear();
}

bool AudioSource::isPlaying() const {
    if (voices_.empty()) return false;
    const double now = System().playbackTime();
    return std::any_of(voices_.begin(), voices_.end(), [now](const Voice& v) { return v.endsAt > now; });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
