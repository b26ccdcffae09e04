/*
 * Checks the way from sound recipes to finished clips. The first group loads the shipped recipe
 * file once into a shared AudioClipLibrary and measures the rendered clips for length, loudness
 * and pitch. The Synth tests build recipes by hand and render or validate them directly. The
 * SoundRecipeLoader tests feed it JSON text and check which entries survive, what is logged, and
 * how the total amount of audio is limited.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/SoundRecipeLoader.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string SoundsFile() {
    // The environment variable wins when set, because __FILE__ may be a relative path that only
    // resolves from the build's own directory.
    if (const char* root = std::getenv("FERNWICK_SOURCE_DIR")) return std::string(root) + "/content/sounds/sounds.json";
    // Run by hand: find the repository from where this file was compiled.
    return (std::filesystem::path(__FILE__).parent_path() / "../../../content/sounds/sounds.json").string();
}

// Loudness of the stretch from `from` to `to` seconds, as the root of the mean square. Times turn
// straight into sample indexes, which fits mono clips. The end is cut to the clip's length, and an
// empty stretch gives 0, the same as silence.
float Rms(const AudioClip& clip, float from, float to) {
    const auto& d = clip.data();
    size_t a = size_t(from * clip.frequency()), b = std::min(d.size(), size_t(to * clip.frequency()));
    // Summed in double so that many small squares don't get lost in rounding.
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(d[i]) * d[i];
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0.0f;
}

// Upward zero crossings per second: the pitch of a clean tone.
float ZeroCrossingHz(const AudioClip& clip, float from, float to) {
    const auto& d = clip.data();
    // The window has to lie inside the clip, since `to` becomes the loop's limit as it stands.
    size_t a = size_t(from * clip.frequency()), b = size_t(to * clip.frequency());
    int crossings = 0;
    // A clean wave rises through zero once per cycle, so 44 crossings in 0.1 s mean 440 Hz.
    // Counting is in whole cycles, which makes one crossing worth 10 Hz in a window of that
    // length.
    for (size_t i = a + 1; i < b; ++i) crossings += d[i - 1] < 0 && d[i] >= 0;
    return float(crossings) / (to - from);
}

// The library is loaded once for the whole suite and shared, so the tests must only read from it.
class ShippedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The capture ends with this function, so the number of errors and warnings is kept in
        // `problems` for a test to check later.
        LogCapture log;
        library = new AudioClipLibrary;
        library->LoadRecipeFile(SoundsFile());
        problems = log.Count(LogLevel::Error) + log.Count(LogLevel::Warning);
    }
    static void TearDownTestSuite() { delete library; }
    static AudioClipLibrary* library;
    static int problems;
};
AudioClipLibrary* ShippedSounds::library = nullptr;
int ShippedSounds::problems = 0;

TEST_F(ShippedSounds, EverySoundTheGamePlaysIsThereNotSilentAndOfItsLength) {
    EXPECT_EQ(problems, 0) << "the shipped recipe file logged errors or warnings";
    // Names must match the recipe file letter for letter: "getHit" and "get_hit" are two sounds
    // with different lengths. Times are in seconds.
    const std::pair<const char*, float> expected[] = {
        {"getHit", 0.25f},      {"jump2", 0.2f},       {"whoosh1", 0.15f},     {"whoosh2", 0.15f},
        {"get_hit", 0.2f},      {"jump", 0.25f},       {"robotAttack", 0.3f},  {"Attack_snd", 0.3f},
        {"eat", 0.4f},          {"coin", 0.15f},       {"hit1", 0.15f},        {"hit2", 0.15f},
        {"hit3", 0.15f},        {"hit4", 0.15f},       {"win", 0.8f},          {"countdown", 3.8f},
        {"chpok", 0.1f},        {"error", 0.25f},      {"hurtSmall", 0.2f},    {"dieSmall", 0.6f},
        {"hurtMedium1", 0.2f},  {"hurtMedium2", 0.2f}, {"dieMedium", 0.6f},    {"hurtLarge", 0.2f},
        {"dieLarge", 0.6f},     {"collect", 0.2f},     {"smash", 0.25f},       {"plant", 0.3f},
        {"clickButton", 0.03f}, {"flipping", 0.08f},   {"hitGold", 0.4f},      {"eploring", 0.15f},
        {"gameOver", 0.94f},    {"tick", 0.02f},       {"rewarded", 0.6f},     {"soundSuccess", 0.5f},
        {"soundFail", 0.3f},    {"soundTouch", 0.03f}, {"click", 0.03f},
    };
    for (auto& [name, seconds] : expected) {
        auto clip = library->Get(name);
        // A missing name stops the test here, before the null clip would be used.
        ASSERT_TRUE(clip) << name;
        EXPECT_NEAR(clip->length(), seconds, 0.021f) << name;
        // The lower limit catches a clip that rendered as near silence, the upper one a clip that
        // goes past full scale.
        EXPECT_GT(clip->Peak(), 0.2f) << name;
        EXPECT_LE(clip->Peak(), 1.0f) << name;
    }
}

TEST_F(ShippedSounds, CountdownBeepsThreeTimesAtA440ThenGoesAt880) {
    auto clip = library->Get("countdown");
    ASSERT_TRUE(clip);
    // Each beep is measured from 20 to 120 ms after its start, clear of the onset. The stretch
    // from 0.25 to 0.9 s after it must be almost silent, which proves that the beeps are separate.
    for (float at : {0.0f, 1.0f, 2.0f}) {
        EXPECT_GT(Rms(*clip, at + 0.02f, at + 0.12f), 0.1f) << at;
        EXPECT_LT(Rms(*clip, at + 0.25f, at + 0.9f), 0.001f) << at;
        // 0.1 s of 440 Hz holds 44 cycles, so the 25 Hz of slack allows for two crossings more or
        // less.
        EXPECT_NEAR(ZeroCrossingHz(*clip, at + 0.02f, at + 0.12f), 440.0f, 25.0f) << at;
    }
    EXPECT_GT(Rms(*clip, 3.05f, 3.35f), 0.1f);
    // The longer window of 0.3 s holds 264 cycles, and one crossing is worth only about 3 Hz.
    EXPECT_NEAR(ZeroCrossingHz(*clip, 3.05f, 3.35f), 880.0f, 25.0f);
}

TEST_F(ShippedSounds, EatIsThreeSeparateCrunches) {
    auto clip = library->Get("eat");
    ASSERT_TRUE(clip);
    for (float at : {0.0f, 0.14f, 0.28f}) EXPECT_GT(Rms(*clip, at, at + 0.04f), 0.05f) << at;
    // Each gap is a 20 ms window that closes 5 ms before the next crunch, at 0.14 and 0.28 s.
    for (float gap : {0.115f, 0.255f}) EXPECT_LT(Rms(*clip, gap, gap + 0.02f), 0.02f) << gap;
}

TEST(Synth, SameRecipeGivesTheSameSamples) {
    SoundRecipe r;
    r.name = "noiseTest";
    SynthLayer l;
    l.wave = Waveform::Noise;
    l.filter = FilterType::LowPass;
    l.cutoff = 2000;
    // The second value is the length in seconds and the third the frequency. Noise takes a
    // frequency of 0, which the loader tests expect to be refused for a sine.
    l.notes.push_back({0, 0.1f, 0, 0, 1});
    r.layers.push_back(l);
    auto a = Synth::Render(r), b = Synth::Render(r);
    ASSERT_TRUE(a && b);
    // Exact equality on purpose: noise must come from a sequence that starts the same way on each
    // render.
    EXPECT_EQ(a->data(), b->data());
    // Without this, two silent clips would pass as equal.
    EXPECT_GT(a->Peak(), 0.1f);
}

TEST(Synth, EveryWaveformSoundsAtItsFrequency) {
    for (auto wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        SoundRecipe r;
        r.name = "tone";
        SynthLayer l;
        l.wave = wave;
        // Half a second at 300 Hz. The measured window leaves out 50 ms at each end and holds
        // about 120 cycles, so the 10 Hz of slack is 4 crossings.
        l.notes.push_back({0, 0.5f, 300, 0, 1});
        r.layers.push_back(l);
        auto clip = Synth::Render(r);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), 0.5f, 0.001f);
        EXPECT_GT(Rms(*clip, 0.05f, 0.45f), 0.2f) << int(wave);
        EXPECT_NEAR(ZeroCrossingHz(*clip, 0.05f, 0.45f), 300.0f, 10.0f) << int(wave);
    }
}

TEST(Synth, LoudLayersAreScaledDownNotClipped) {
    SoundRecipe r;
    r.name = "loud";
    r.gain = 5;
    SynthLayer l;
    l.notes.push_back({0, 0.2f, 200, 0, 1});
    // Three equal layers add up peak on peak, and the gain of 5 comes on top, so the raw sum lies
    // far above full scale.
    r.layers = {l, l, l};
    auto clip = Synth::Render(r);
    ASSERT_TRUE(clip);
    // The peak must end just below 1. The lower limit makes sure that the clip is not turned down
    // further than needed.
    EXPECT_LE(clip->Peak(), 0.981f);
    EXPECT_GT(clip->Peak(), 0.9f);
}

TEST(Synth, InvalidRecipeGivesNoClipAndALogLine) {
    SoundRecipe r;
    r.name = "broken";
    SynthLayer l;
    // The length of -1 is the only thing wrong with this recipe.
    l.notes.push_back({0, -1.0f, 440, 0, 1});
    r.layers.push_back(l);
    LogCapture log;
    EXPECT_FALSE(Synth::Render(r));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"broken\""));
}

TEST(Synth, RecipeWhoseNotesAddUpToMoreThanAMinuteIsRefused) {
    SoundRecipe r;
    r.name = "drone";
    // Note lengths are summed over all layers: 3 × 25 = 75 s is over the limit of 60 s. Dropping
    // one layer leaves 50 s, which passes.
    for (int i = 0; i < 3; ++i) {
        SynthLayer l;
        l.notes.push_back({0, 25.0f, 110, 0, 1});
        r.layers.push_back(l);
    }
    // Validate() returns the problem as text, so an empty string means that the recipe is fine.
    EXPECT_FALSE(Synth::Validate(r).empty());
    r.layers.pop_back();
    EXPECT_EQ(Synth::Validate(r), "");
}

// `count` entries of `clip` seconds, each with `notes` notes that last the whole clip.
std::string Sounds(int count, float clip, int notes) {
    std::string text = R"({"sounds":[)";
    for (int i = 0; i < count; ++i) {
        // The comma goes in front of each entry but the first, which keeps the JSON valid for any
        // count. Entries are named s0, s1 and so on, matching their index in the log.
        text += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i) + R"(","layers":[{"wave":"sine","notes":[)";
        for (int n = 0; n < notes; ++n)
            text += std::string(n ? "," : "") + R"({"freq":220,"len":)" + std::to_string(clip) + "}";
        text += "]}]}";
    }
    return text + "]}";
}

TEST(SoundRecipeLoader, FileAskingForHoursOfAudioLoadsOnlyUpToItsBudget) {
    LogCapture log;
    // 240 × 30 s would be two hours. s0 to s3 use up the 120 s exactly, so s4 is the first to be
    // turned away.
    auto recipes = SoundRecipeLoader::ParseText(Sounds(240, 30, 1), "hours.json");
    EXPECT_EQ(recipes.size(), 4u);  // 4 × 30 s
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hours.json: sound #4 \"s4\": the file's sounds would pass 120 s"));
}

TEST(SoundRecipeLoader, ShortClipsOfManyOverlappingNotesCountTowardsTheBudget) {
    LogCapture log;
    // Three notes of 20 s cost 60 s per entry, so two entries fill the 120 s. Counted by clip
    // length alone, six would have fitted.
    auto recipes = SoundRecipeLoader::ParseText(Sounds(10, 20, 3), "chords.json");  // 60 s of notes each
    EXPECT_EQ(recipes.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "chords.json: sound #2"));
}

TEST(SoundRecipeLoader, MalformedEntryIsLoggedWithFileAndNameAndSkipped) {
    // Each entry carries a single fault, so a row that fails points to one missing check. The
    // first text only labels the failure message.
    const std::pair<const char*, const char*> bad[] = {
        {"unknown wave", R"({"name":"a","layers":[{"wave":"kazoo","freq":440,"len":0.1}]})"},
        {"no layers", R"({"name":"a","layers":[]})"},
        {"text for a number", R"({"name":"a","layers":[{"wave":"sine","freq":"high","len":0.1}]})"},
        {"negative length", R"({"name":"a","layers":[{"wave":"sine","freq":440,"len":-2}]})"},
        {"zero frequency", R"({"name":"a","layers":[{"wave":"sine","freq":0,"len":0.1}]})"},
        {"no frequency", R"({"name":"a","layers":[{"wave":"sine","len":0.1}]})"},
        {"bad filter", R"({"name":"a","layers":[{"wave":"sine","freq":440,"len":0.1,"filter":{"type":"notch","cutoff":5}}]})"},
        {"sustain above one", R"({"name":"a","layers":[{"wave":"sine","freq":440,"len":0.1,"env":{"s":3}}]})"},
        {"too long", R"({"name":"a","layers":[{"wave":"sine","freq":440,"len":120}]})"},
        {"notes not a list", R"({"name":"a","layers":[{"wave":"sine","notes":5}]})"},
        {"not an object", R"(42)"},
    };
    for (auto& [what, entry] : bad) {
        // The good entry comes first, which puts the bad one at index 1, the number that the log
        // line must show. It also proves that one bad entry doesn't cost the others.
        std::string text = std::string(R"({"sounds":[{"name":"good","layers":[{"wave":"sine","freq":440,"len":0.1}]},)") +
                           entry + "]}";
        LogCapture log;
        auto recipes = SoundRecipeLoader::ParseText(text, "test.json");
        // Has to be an ASSERT, as the next line reads recipes[0].
        ASSERT_EQ(recipes.size(), 1u) << what;
        EXPECT_EQ(recipes[0].name, "good") << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "test.json: sound #1")) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "skipped")) << what;
    }
}

TEST(SoundRecipeLoader, DuplicateNameKeepsTheFirst) {
    LogCapture log;
    // The two entries differ only in gain, which is how the test can tell which one was kept.
    auto recipes = SoundRecipeLoader::ParseText(
        R"({"sounds":[{"name":"coin","gain":0.5,"layers":[{"wave":"sine","freq":440,"len":0.1}]},
                      {"name":"coin","gain":0.9,"layers":[{"wave":"sine","freq":440,"len":0.1}]}]})",
        "dup.json");
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_FLOAT_EQ(recipes[0].gain, 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "dup.json: sound #1 \"coin\": the name is already used"));
}

TEST(SoundRecipeLoader, BrokenOrMissingFileGivesNothingAndOneLine) {
    {
        // Each case has its own block and capture, so lines logged by one can't count for the
        // other.
        LogCapture log;
        EXPECT_TRUE(SoundRecipeLoader::ParseText("{\"sounds\": [", "cut.json").empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cut.json is not valid JSON"));
    }
    {
        LogCapture log;
        EXPECT_TRUE(SoundRecipeLoader::LoadFile("/nonexistent/sounds.json").empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(SoundRecipeLoader, ReadingFailsWithTheReasonAndLogsNothingItself) {
    LogCapture log;
    // ReadText() and ReadFile() hand the reason back to the caller, while ParseText() and
    // LoadFile() write it to the log.
    auto cut = SoundRecipeLoader::ReadText("{\"sounds\": [", "cut.json");
    EXPECT_FALSE(cut);
    EXPECT_EQ(cut.Error(), "Sounds: cut.json is not valid JSON; no sounds loaded from it");
    // Valid JSON with the wrong key, "sound" instead of "sounds", so it gets past the parser and
    // fails on its shape.
    auto shape = SoundRecipeLoader::ReadText("{\"sound\": []}", "shape.json");
    EXPECT_NE(shape.Error().find("shape.json needs a top-level object"), std::string::npos) << shape.Error();
    EXPECT_EQ(SoundRecipeLoader::ReadFile("/nonexistent/sounds.json").Error(),
              "Sounds: cannot open recipe file /nonexistent/sounds.json");
    // An empty list is a success with no sounds in it, not an error.
    auto empty = SoundRecipeLoader::ReadText("{\"sounds\": []}", "empty.json");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.Get().empty());
    // Covers all four reads above, three of which failed.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SoundRecipeLoader, UnknownFieldIsWarnedAboutButTheSoundLoads) {
    LogCapture log;
    // A misspelt field is milder than a bad value: it gives a warning, and the entry stays.
    auto recipes = SoundRecipeLoader::ParseText(
        R"({"sounds":[{"name":"x","layers":[{"wave":"sine","freq":440,"len":0.1,"volum":0.5}]}]})", "typo.json");
    EXPECT_EQ(recipes.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown field \"volum\""));
}

} // namespace
} // namespace engine
