/*
 * Drives AudioSource through a running Engine and checks what reaches a SilentAudioDevice, which
 * records plays and stops that a test can read back. The fixture hands the device to an
 * AudioSystem and keeps a plain pointer to it. A test sets up the source, plays a generated tone,
 * steps the engine in frames of 1/60 s, then compares the device's records and isPlaying() with
 * the expected values. Time passes only as the engine is stepped, so lengths are counted in
 * frames. The last test checks how AudioClip converts and refuses sample data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Makes a mono sine at half of full scale. The sample count is cut to a whole number, so 0.15 s at
// 22050 Hz gives 3307 samples.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    const int rate = 22050;
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(float(i) * 0.1f);
    return AudioClip::FromFloat(name, std::move(s), 1, rate);
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto device = std::make_unique<SilentAudioDevice>();
        // The pointer has to be taken before the move, which leaves `device` empty. From then on
        // the audio system owns the device, so `silent` is only good while `eng` lives.
        silent = device.get();
        eng.GetOrAddSystem<AudioSystem>(std::move(device));
        source = eng.CreateGameObject("speaker")->AddComponent<AudioSource>();
    }
    // Frames of 1/60 s until the source stops; -1 if it never does within the limit.
    int FramesUntilSilent(int limit = 600) {
        // The check comes before the step, so a source that is already quiet gives 0. Each round
        // moves the whole engine on by a frame.
        for (int f = 0; f < limit; ++f) {
            if (!source->isPlaying()) return f;
            eng.Step(1 / 60.f);
        }
        return -1;
    }

    Engine eng;
    SilentAudioDevice* silent = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotIsRecordedWithItsVolumeAndPitch) {
    auto coin = Tone("coin", 0.15f);
    source->volume = 0.8f;
    source->pitch = 1.2f;
    source->PlayOneShot(coin, 0.5f);
    ASSERT_EQ(silent->CountOf("coin"), 1);
    auto* p = silent->LastOf("coin");
    // The source's volume and the call's own scale multiply: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(p->volume, 0.4f);
    EXPECT_FLOAT_EQ(p->pitch, 1.2f);
    EXPECT_FALSE(p->loop);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, IsPlayingLastsTheClipLengthOverPitch) {
    auto clip = Tone("win", 0.8f);
    // 0.8 s is 48 frames at normal pitch. Double pitch halves that to 24 and half pitch doubles it
    // to 96.
    const std::pair<float, int> cases[] = {{1.0f, 48}, {2.0f, 24}, {0.5f, 96}};  // frames of 1/60 s
    for (auto& [pitch, frames] : cases) {
        source->pitch = pitch;
        source->PlayOneShot(clip);
        // Waiting for silence also leaves the source idle, so one case can't stretch the next.
        int took = FramesUntilSilent();
        EXPECT_NEAR(took, frames, 1) << "pitch " << pitch;
    }
}

TEST_F(AudioSourceTest, IsPlayingRunsOnRealTimeNotGameTime) {
    // With game time frozen, the 0.1 s clip must still end after about 6 frames. The scale is set
    // by a static call and not on this engine, so it is put back at the end.
    Time::SetTimeScale(0);
    source->PlayOneShot(Tone("chpok", 0.1f));
    EXPECT_NEAR(FramesUntilSilent(), 6, 1);
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source->clip = Tone("hum", 0.1f);
    source->loop = true;
    source->Play();
    // 120 frames are 2 s, twenty times the clip's length, so only looping can keep it playing.
    eng.StepFrames(120, 1 / 60.f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(silent->stops().size(), 1u);
    // The stop must name the same voice that the play was given.
    EXPECT_EQ(silent->stops()[0], silent->plays()[0].voice);
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsItsSounds) {
    source->PlayOneShot(Tone("eat", 0.4f));
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->stops().size(), 1u);
    // An inactive source plays nothing.
    source->PlayOneShot(Tone("eat", 0.4f));
    // Still 1 from the first play: the second call never reached the device.
    EXPECT_EQ(silent->CountOf("eat"), 1);
}

TEST_F(AudioSourceTest, NullClipIsWarnedAboutAndPlaysNothing) {
    LogCapture log;
    // Two ways to have no clip: a null argument here, and a `clip` field that was never set for
    // Play().
    source->PlayOneShot(nullptr);
    source->Play();
    EXPECT_TRUE(silent->plays().empty());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
}

TEST_F(AudioSourceTest, OutOfRangePitchIsClamped) {
    auto clip = Tone("jump", 0.25f);
    // NaN compares false with both limits, so a plain range check would let it through. It is
    // expected to become the normal pitch of 1.
    const std::pair<float, float> cases[] = {{0.0f, AudioSource::kMinPitch}, {-3.0f, AudioSource::kMinPitch},
                                             {50.0f, AudioSource::kMaxPitch}, {NAN, 1.0f}};
    for (auto& [given, used] : cases) {
        source->pitch = given;
        source->PlayOneShot(clip);
        EXPECT_FLOAT_EQ(silent->LastOf("jump")->pitch, used) << given;
    }
}

TEST_F(AudioSourceTest, MasterMuteSilencesButSoundsStillPlay) {
    AudioListener::SetVolume(0);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(silent->masterVolume(), 0.0f);
    source->PlayOneShot(Tone("getHit", 0.25f));
    EXPECT_TRUE(source->isPlaying());
    // Muting changes what is heard, not whether the sound runs: the play is recorded and
    // isPlaying() holds as usual.
    EXPECT_EQ(silent->LastOf("getHit")->Audible(), 0.0f);

    AudioListener::SetVolume(1);
    source->PlayOneShot(Tone("getHit", 0.25f));
    EXPECT_EQ(silent->LastOf("getHit")->Audible(), 1.0f);
    // 7 is cut to the top of the range, 1, which also leaves the static listener at full volume.
    AudioListener::SetVolume(7);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, PausedListenerHoldsPlayingSoundsUntilResumed) {
    source->PlayOneShot(Tone("win", 0.5f));
    AudioListener::SetPause(true);
    // The pause lasts 2 s, four times the clip, and the sound must still count as playing.
    eng.StepFrames(120, 1 / 60.f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(silent->paused());
    AudioListener::SetPause(false);
    // All 30 frames of the 0.5 s clip are left, because none were used up during the pause.
    EXPECT_NEAR(FramesUntilSilent(), 30, 1);
}

TEST_F(AudioSourceTest, FirstFreeSourceTakesTheSound) {
    // How the game's sound player spreads sounds over its sources.
    std::vector<AudioSource*> sources{source};
    for (int i = 0; i < 2; ++i) sources.push_back(source->gameObject().AddComponent<AudioSource>());
    auto clip = Tone("hit1", 0.15f);
    // Tries the sources in order and gives up when all are busy, so with three sources the fourth
    // call fails.
    auto playOnFree = [&] {
        for (auto* s : sources)
            if (!s->isPlaying()) {
                s->PlayOneShot(clip);
                return true;
            }
        return false;
    };
    EXPECT_TRUE(playOnFree());
    EXPECT_TRUE(playOnFree());
    EXPECT_TRUE(playOnFree());
    EXPECT_FALSE(playOnFree());
    // The clip lasts 9 frames, so after 10 the sources are free again and the fourth play goes
    // through.
    eng.StepFrames(10, 1 / 60.f);
    EXPECT_TRUE(playOnFree());
    EXPECT_EQ(silent->CountOf("hit1"), 4);
}

TEST(AudioClip, Int16SamplesBecomeFloatsAndBadFormatsAreRefused) {
    // Five samples in two channels make two whole frames, and the 5 is left over. Samples are
    // divided by 32768, so 16384 becomes 0.5 and -32768 becomes -1.
    auto clip = AudioClip::FromInt16("s", {0, 16384, -32768, 32767, 5}, 2, 8000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2);  // the odd sample is dropped
    EXPECT_FLOAT_EQ(clip->data()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[2], -1.0f);
    LogCapture log;
    // Three channels and then a rate of 100 Hz are refused, with one error logged for each.
    EXPECT_FALSE(AudioClip::FromFloat("x", {0, 0, 0}, 3, 44100));
    EXPECT_FALSE(AudioClip::FromFloat("x", {0}, 1, 100));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

} // namespace
} // namespace engine
