#pragma once
// A sound in memory: PCM samples (mono or interleaved stereo, floats in -1..1), its sample
// rate and name. Immutable once made; shared by sources, the library and the device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Null (and an error line) for a channel count other than 1 or 2 or a rate outside
    // 8000..192000 Hz. Samples beyond the last whole frame are dropped.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int sampleRate);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, const std::vector<int16_t>& samples,
                                                int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    // Frames (samples per channel).
    int samples() const { return int(data_.size() / size_t(channels_)); }
    // Seconds at pitch 1.
    float length() const { return float(samples()) / float(sampleRate_); }
    const std::vector<float>& data() const { return data_; }
    // Largest absolute sample.
    float Peak() const;
    // Unique for the process: devices key their converted copies by it.
    uint64_t id() const { return id_; }

    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
    int sampleRate_;
    uint64_t id_;
};

} // namespace engine
