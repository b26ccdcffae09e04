#pragma once
// A device that plays nothing and remembers everything it was asked: headless runs and
// tests ("was the sound "coin" played, at which volume and pitch?").
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
public:
    struct PlayRecord {
        VoiceId voice;
        std::string clipName;
        float volume;
        float pitch;
        bool loop;
        double time;
        float masterVolume;  // at the moment of the play
        bool paused;
        // What a listener would have heard: volume × master volume (0 while paused).
        float Audible() const { return paused ? 0.0f : volume * masterVolume; }
    };

    const char* Name() const override { return "silent"; }
    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice) override { stops_.push_back(voice); }
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }

    const std::vector<PlayRecord>& plays() const { return plays_; }
    const std::vector<VoiceId>& stops() const { return stops_; }
    int CountOf(std::string_view clipName) const;
    const PlayRecord* LastOf(std::string_view clipName) const;
    float masterVolume() const { return masterVolume_; }
    bool paused() const { return paused_; }
    void Clear() { plays_.clear(); stops_.clear(); }

private:
    std::vector<PlayRecord> plays_;
    std::vector<VoiceId> stops_;
    VoiceId nextVoice_ = 0;
    float masterVolume_ = 1;
    bool paused_ = false;
};

} // namespace engine
