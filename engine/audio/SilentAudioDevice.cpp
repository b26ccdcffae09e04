/*
 * Keeps a log of plays, each with the settings in force, and searches it by clip name.
 */
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

VoiceId SilentAudioDevice::Play(const PlayRequest& request) {
    // Without a clip no id is used and nothing is recorded.
    if (!request.clip) return 0;
    VoiceId id = ++nextVoice_;
    plays_.push_back({id, request.clip->name(), request.volume, request.pitch, request.loop, request.time,
                      masterVolume_, paused_});
    return id;
}

int SilentAudioDevice::CountOf(std::string_view clipName) const {
    int n = 0;
    for (auto& p : plays_) n += p.clipName == clipName;
    return n;
}

// Points into plays_, so a later Play or Clear may invalidate it.
const SilentAudioDevice::PlayRecord* SilentAudioDevice::LastOf(std::string_view clipName) const {
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
        if (it->clipName == clipName) return &*it;
    return nullptr;
}

} // namespace engine
