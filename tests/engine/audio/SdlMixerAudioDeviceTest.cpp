/*
 * Runs SdlMixerAudioDevice on SDL's dummy driver, so the real mixing path works without sound
 * hardware. Because mixing goes on in another thread, the tests wait in real time and judge sound
 * or silence by the peak level of the mix. Further tests cover many voices at once, a second open,
 * and the fall back to a silent device when the driver can't be opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Tone(float seconds, int rate, int channels) {
    std::vector<float> s(size_t(seconds * float(rate)) * size_t(channels));
    // Samples are interleaved, so dividing by the channel count gives all channels of a frame the
    // same value.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.8f * std::sin(float(i / size_t(channels)) * 0.05f);
    return AudioClip::FromFloat("tone", std::move(s), channels, rate);
}

// The dummy driver mixes in real time on its own thread.
float PeakWithin(SdlMixerAudioDevice& device, std::chrono::milliseconds wait) {
    // Polls every 20 ms and keeps the loudest value seen. The silence checks need each
    // TakeMixedPeak() to start afresh, or an old peak would show up again.
    float peak = 0;
    auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        peak = std::max(peak, device.TakeMixedPeak());
    }
    return peak;
}

class SdlMixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CTest sets this; a hand run needs it too.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        device = SdlMixerAudioDevice::Open();
        // A fatal failure in SetUp keeps the test body from running, so tests can use `device`
        // without checking it.
        ASSERT_TRUE(device) << "the dummy audio driver should always open";
    }
    std::unique_ptr<SdlMixerAudioDevice> device;
};

TEST_F(SdlMixerAudioDeviceTest, PlayedClipReachesTheMixAndMuteSilencesIt) {
    // The waits below add up to about 1 s. The 2 s clip outlasts them, so silence can't come from
    // the clip simply ending.
    auto clip = Tone(2.0f, 22050, 1);
    VoiceId voice = device->Play({clip, 1.0f, 1.0f, false, 0});
    EXPECT_NE(voice, 0u);
    EXPECT_GT(PeakWithin(*device, std::chrono::milliseconds(300)), 0.3f);

    device->SetMasterVolume(0);
    PeakWithin(*device, std::chrono::milliseconds(150));  // what was mixed before the change
    EXPECT_LT(PeakWithin(*device, std::chrono::milliseconds(200)), 0.01f);

    // Full volume is restored first, so that the silence that follows must come from Stop().
    device->SetMasterVolume(1);
    device->Stop(voice);
    PeakWithin(*device, std::chrono::milliseconds(150));
    EXPECT_LT(PeakWithin(*device, std::chrono::milliseconds(200)), 0.01f);
}

TEST_F(SdlMixerAudioDeviceTest, ManySoundsAtOnceGrowTheChannelsAndPitchesShareCopies) {
    auto clip = Tone(1.0f, 44100, 2);
    for (int i = 0; i < 40; ++i) {
        // The 40 pitches all differ, running from 0.8 to about 1.2, so sharing depends on the
        // device rounding them.
        float pitch = 0.8f + 0.4f * float(i % 10) / 10.0f + 0.001f * float(i);
        EXPECT_NE(device->Play({clip, 0.1f, pitch, false, 0}), 0u) << i;
    }
    EXPECT_GE(device->channelCount(), 40);
    // 40 pitches inside 0.8..1.24 round to at most 15 steps of 1/32.
    const size_t perCopyMax = size_t(44100 / 0.78) * 2 * sizeof(int16_t);
    EXPECT_LE(device->cachedBytes(), 15 * perCopyMax);
    device->Update();
}

TEST(SdlMixerAudioDevice, SecondOpenWhileOneIsOpenIsRefused) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // `first` must stay alive through the second Open(), since it is what makes that call fail.
    auto first = SdlMixerAudioDevice::Open();
    ASSERT_TRUE(first);
    LogCapture log;
    EXPECT_FALSE(SdlMixerAudioDevice::Open());
    EXPECT_TRUE(log.Contains("already open"));
}

TEST(AudioSystem, UnavailableSoundDeviceFallsBackToSilence) {
    // Holds the old value as a copy, because setenv may invalidate the pointer from getenv. Empty
    // means the variable was not set at all.
    std::optional<std::string> old;
    if (const char* v = std::getenv("SDL_AUDIODRIVER")) old = v;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    auto device = AudioSystem::CreateDevice(AudioDeviceKind::Sdl);
    // Restored before the first ASSERT, which could leave the test early. A leftover bad name
    // would break later tests, as their setenv does not overwrite.
    if (old) setenv("SDL_AUDIODRIVER", old->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->Name(), "silent");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("playing silently"));
}

} // namespace
} // namespace engine
