/*
 * Builds clips from float or 16-bit PCM. FromInt16 only converts and then goes through FromFloat,
 * which holds the format checks; the constructor trims the samples and zeroes non-finite ones, so
 * data() holds whole frames of finite values.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), sampleRate_(sampleRate),
      id_(nextClipId++) {
    // The remainder is what spills past the last whole frame: 7 stereo samples become 6. It
    // divides by the channel count, which must therefore not be zero; FromFloat lets only 1 or 2
    // through.
    data_.resize(data_.size() - data_.size() % size_t(channels_));
    for (float& s : data_)
        if (!std::isfinite(s)) s = 0;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int sampleRate) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip \"" + name + "\": " + std::to_string(channels) + " channels (1 or 2 supported)");
        return nullptr;
    }
    if (sampleRate < 8000 || sampleRate > 192000) {
        Log::Error("AudioClip \"" + name + "\": sample rate " + std::to_string(sampleRate) + " Hz out of range");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, const std::vector<int16_t>& samples,
                                                int channels, int sampleRate) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i) f[i] = float(samples[i]) / 32768.0f;
    return FromFloat(std::move(name), std::move(f), channels, sampleRate);
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : data_) peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace engine
