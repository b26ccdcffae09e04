/*
 * Checks sound playback, the on/off sound setting and the graphics quality setting. Playback tests
 * go through a controller whose number of sources they choose, and read what was played from a
 * silent device that records it. The settings tests build a bare screen from two buttons and a
 * text, press the buttons, and compare the stored preference, the displayed text and the engine's
 * global state. One test also scans the game's source files, so that a sound name used in code
 * without a clip makes it fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/GraphicSettingsController.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/SoundController.h"
#include "game/ui/SoundSettings.h"
#include "tests/game/ui/UiTestSupport.h"

using Fernwick::Localization::LocalizationService;
using Fernwick::Menu::Settings::GraphicSettingsController;
using Fernwick::Menu::Settings::SoundSettings;
using Fernwick::Menu::Settings::SoundState;
using Fernwick::Sound::SoundController;
namespace fs = std::filesystem;

namespace {

class Sound : public Fernwick::Test::UiTest {
protected:
    void SetUp() override {
        // The shared base set-up runs first; the language chosen below must come after it. Russian
        // is why the state texts are expected as "Вкл" and "Выкл".
        UiTest::SetUp();
        eng.CreateGameObject("Localization")->AddComponent<LocalizationService>();
        engine::PlayerPrefs::SetString("localization", "Russian");
    }
    SoundController* MakeController(int sources = 8) {
        auto* go = eng.CreateGameObject("Sound");
        auto* controller = go->AddComponent<SoundController>();
        // Sources already in the list are dropped, so the number passed in is exactly how many
        // sounds can play at once.
        controller->sources.clear();
        for (int i = 0; i < sources; ++i) controller->sources.push_back(go->AddComponent<engine::AudioSource>());
        return controller;
    }
    engine::SilentAudioDevice& Device() {
        // Casting to a reference throws std::bad_cast if the engine runs with another device, so a
        // wrong set-up cannot pass unnoticed.
        return dynamic_cast<engine::SilentAudioDevice&>(engine::AudioSystem::Of(eng).device());
    }
    engine::Engine eng;
};

TEST_F(Sound, NamedSoundIsPlayedOnceAtTheGivenVolumeAndPitch) {
    auto* controller = MakeController();
    EXPECT_EQ(SoundController::Instance(), controller);
    controller->Play("coin", 0.9f, 1.1f);
    // This has to be an ASSERT, because the lines below dereference the last play of this name.
    ASSERT_EQ(Device().CountOf("coin"), 1);
    EXPECT_FLOAT_EQ(Device().LastOf("coin")->volume, 0.9f);
    EXPECT_FLOAT_EQ(Device().LastOf("coin")->pitch, 1.1f);
}

TEST_F(Sound, SoundIsDroppedWhenEverySourceIsBusy) {
    auto* controller = MakeController(2);
    for (int i = 0; i < 3; ++i) controller->Play("win", 1, 1);
    EXPECT_EQ(Device().CountOf("win"), 2);
    // The clips end and the sources are free again.
    eng.StepFrames(90, 1 / 60.f);
    // The 90 frames stepped amount to 1.5 s. A total of three afterwards also shows that the
    // dropped sound was not queued: had it been, this count would be four.
    controller->Play("win", 1, 1);
    EXPECT_EQ(Device().CountOf("win"), 3);
}

TEST_F(Sound, UnknownNameIsLoggedOnceAndPlaysNothing) {
    auto* controller = MakeController();
    engine::LogCapture log;
    controller->Play("trumpet", 1, 1);
    controller->Play("trumpet", 1, 1);
    EXPECT_TRUE(Device().plays().empty());
    // The name was asked for twice, yet one warning is expected, so a sound missing from a busy
    // scene does not flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("trumpet"));
}

TEST_F(Sound, ClipPlaysOnEveryFreeSource) {
    auto* controller = MakeController(3);
    controller->Play("win", 1, 1);
    // Playing by clip differs from playing by name: it starts on all free sources at once. One of
    // the three is busy with "win", which leaves two for "tick".
    controller->Play(controller->soundDictionary.at("tick"), 0.5f);
    EXPECT_EQ(Device().CountOf("tick"), 2);
    EXPECT_FLOAT_EQ(Device().LastOf("tick")->volume, 0.5f);
}

// Names played through the controller in the game's code.
std::set<std::string> SoundNamesInSources() {
    std::set<std::string> names;
    // The part between the class name and Play may span lines but not a semicolon, so both must
    // stand in one statement. Only a name written as a literal first argument is caught, as in
    // SoundController::Instance()->Play("coin", 1, 1), which yields coin.
    std::regex call(R"re(SoundController[^;]*?Play\(\s*"([^"]+)")re");
    for (auto& entry : fs::recursive_directory_iterator(Fernwick::Test::SourceDir() / "game")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        // The whole file is read into one string, since a line-by-line search would miss calls
        // broken over several lines.
        ss << in.rdbuf();
        std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

TEST_F(Sound, EverySoundTheGamePlaysIsASynthesisedClip) {
    auto* controller = MakeController();
    std::set<std::string> names = SoundNamesInSources();
    // Names that reach Play through a variable or from data cannot be found by the search, so they
    // are listed by hand. A new sound of that kind has to be added here to be covered.
    names.insert({"getHit", "jump2", "whoosh1", "whoosh2", "get_hit", "jump", "robotAttack", "Attack_snd", "eat",
                  "coin", "hit1", "hit2", "hit3", "hit4", "win", "countdown", "chpok", "error",
                  // creatures' and quest items' sounds named in their data
                  "hurtSmall", "dieSmall", "hurtMedium1", "hurtMedium2", "dieMedium", "hurtLarge", "dieLarge",
                  "collect", "smash", "plant"});
    for (auto& name : names) EXPECT_TRUE(controller->soundDictionary.count(name)) << name;
}

class SoundSettingsScreen : public Sound {
protected:
    SoundSettings* MakeScreen() {
        auto* go = eng.CreateGameObject("SoundSettings");
        right = eng.CreateGameObject("Right")->AddComponent<engine::Button>();
        left = eng.CreateGameObject("Left")->AddComponent<engine::Button>();
        text = eng.CreateGameObject("State")->AddComponent<engine::Text>();
        auto* screen = go->AddComponent<SoundSettings>();
        // The fields are wired before the first frame is stepped, so the screen finds its buttons
        // and text when it first runs.
        screen->moveRightButton = right;
        screen->moveLeftButton = left;
        screen->textCurrentState = text;
        eng.Step(1 / 60.f);
        return screen;
    }
    engine::Button* right = nullptr;
    engine::Button* left = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(SoundSettingsScreen, FirstStartIsOnAndEachPressFlipsTheState) {
    MakeScreen();
    EXPECT_EQ(text->text, "Вкл");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);

    right->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString("sndState"), "Off");
    EXPECT_EQ(text->text, "Выкл");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);

    // With two states both arrows do the same thing, so left after right comes back to On.
    left->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString("sndState"), "On");
    EXPECT_EQ(SoundSettings::CurrentSoundState(), SoundState::On);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(SoundSettingsScreen, StoredOffIsAppliedAndOnePressTurnsItOn) {
    // The preference has to be stored before the screen is made, because the test is about what
    // the screen picks up at its start.
    engine::PlayerPrefs::SetString("sndState", "Off");
    MakeScreen();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    right->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString("sndState"), "On");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(SoundSettingsScreen, UnreadableStoredStateCountsAsOnWithAWarning) {
    engine::PlayerPrefs::SetString("sndState", "Loud");
    engine::LogCapture log;
    MakeScreen();
    EXPECT_EQ(SoundSettings::CurrentSoundState(), SoundState::On);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Loud"));
    // The unreadable value counted as On, so one press leads to Off and replaces it with a valid
    // one.
    right->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString("sndState"), "Off");
}

// Derives from the sound screen fixture to reuse its button and text members, which here point to
// the quality screen's own objects.
class GraphicsSettingsScreen : public SoundSettingsScreen {
protected:
    GraphicSettingsController* MakeQualityScreen() {
        auto* go = eng.CreateGameObject("Quality");
        right = eng.CreateGameObject("Right")->AddComponent<engine::Button>();
        left = eng.CreateGameObject("Left")->AddComponent<engine::Button>();
        text = eng.CreateGameObject("Level")->AddComponent<engine::Text>();
        auto* screen = go->AddComponent<GraphicSettingsController>();
        screen->moveRightButton = right;
        screen->moveLeftButton = left;
        screen->textCurrentQuailty = text;
        eng.Step(1 / 60.f);
        return screen;
    }
    void TearDown() override {
        // The quality level is global to the process, so it is set back to the highest index for
        // the tests that follow.
        engine::QualitySettings::SetQualityLevel(engine::QualitySettings::count() - 1);
        SoundSettingsScreen::TearDown();
    }
};

TEST_F(GraphicsSettingsScreen, NothingStoredKeepsTheEnginesLevel) {
    ASSERT_GE(engine::QualitySettings::count(), 2);
    engine::QualitySettings::SetQualityLevel(1);
    MakeQualityScreen();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(text->text, LocalizationService::GetTextByKey(engine::QualitySettings::names()[1]));
    // Opening the screen must not write a preference; otherwise the engine's own choice would be
    // frozen as if the player had made it.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("indQual"));
}

TEST_F(GraphicsSettingsScreen, TheStoredLevelHoldsFromStartBeforeAnyScreenOpensAndAStrangeOneIsLogged) {
    const int count = engine::QualitySettings::count();
    ASSERT_GE(count, 2);
    struct Case {
        std::optional<int> stored;
        int expected;
        // An index past the end gives level 0 and a negative one gives the last level. This is no
        // modulo: with four levels a stored 7 gives 0, not 3.
        bool logged;
    } cases[] = {{std::nullopt, 1, false}, {0, 0, false}, {count + 3, 0, true}, {-1, count - 1, true}};
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt("indQual", *c.stored);
        // Starting each case from level 1 tells "nothing stored", which leaves it at 1, from a
        // stored 0.
        engine::QualitySettings::SetQualityLevel(1);
        engine::LogCapture log;
        GraphicSettingsController::ApplyStoredQuality();
        // The -100 only marks the case without a stored value in the failure message.
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.expected) << c.stored.value_or(-100);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Stored graphics quality"), c.logged) << c.stored.value_or(-100);
    }
}

TEST_F(GraphicsSettingsScreen, IndicesWrapAtBothEndsAndAreStoredWrapped) {
    const int count = engine::QualitySettings::count();
    struct Case {
        int stored;
        bool pressRight;
        int expected;
    } cases[] = {
        {count + 3, false, 0},        // levels removed by an update: level 0 at start
        {count - 1, true, 0},         // right from the last level
        {0, false, count - 1},        // left from the first level
        {-5, false, count - 1},       // negative stored index
    };
    for (auto& c : cases) {
        engine::PlayerPrefs::SetInt("indQual", c.stored);
        auto* screen = MakeQualityScreen();
        // Out-of-range cases check only the level applied at start. The buttons are pressed just
        // for valid indices, where a step over the end must wrap and be stored already wrapped.
        if (c.stored >= 0 && c.stored < count) {
            (c.pressRight ? right : left)->onClick.Invoke();
            EXPECT_EQ(engine::PlayerPrefs::GetInt("indQual"), c.expected) << c.stored;
        }
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.expected) << c.stored;
        // Each case builds its own screen, so the old one is destroyed and a frame stepped before
        // the next is made.
        engine::Destroy(&screen->gameObject());
        eng.Step(1 / 60.f);
    }
}

} // namespace
