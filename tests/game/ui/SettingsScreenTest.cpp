/*
 * Drives the settings window of the real menu scene through its buttons and keys, and checks
 * language, focus and interface size. OpenSettings registers the game, loads the menu and clicks
 * the settings button; Press and Key then feed input and step frames, and TextOf reads back what
 * is displayed. Preferences, world options and the canvas user scale live outside the engine
 * object, so the fixture sets them before a test and puts them back after it. The last test runs
 * without a scene and covers stored sizes that cannot be used.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/WorldBuilder.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/UiScaleSettings.h"

namespace {

using Fernwick::Localization::LocalizationService;
using Fernwick::Menu::Settings::UiScaleSettings;
constexpr float kDt = 1 / 60.f;

// The main menu with its settings window open, language English, interface at 100 %.
class SettingsScreen : public ::testing::Test {
protected:
    // The preferences must be in place before OpenSettings loads the menu. Removing the size key
    // rather than writing 100 makes the tests start from the default.
    void SetUp() override {
        Fernwick::Game::CurrentWorldOptions().visuals = false;
        engine::PlayerPrefs::SetString(Fernwick::Ad::HouseAdNetwork::ConsentPreferenceKey, "nonPersonalized");
        engine::PlayerPrefs::SetString(LocalizationService::PreferenceKey, "English");
        engine::PlayerPrefs::DeleteKey(UiScaleSettings::PreferenceKey);
    }
    void TearDown() override {
        for (const char* key : {Fernwick::Ad::HouseAdNetwork::ConsentPreferenceKey, LocalizationService::PreferenceKey,
                                UiScaleSettings::PreferenceKey})
            engine::PlayerPrefs::DeleteKey(key);
        // The user scale is static and would otherwise carry over into canvases of later tests.
        engine::Canvas::SetUserScale(1);
        Fernwick::Game::CurrentWorldOptions() = savedOptions;
    }
    void OpenSettings() {
        Fernwick::Game::RegisterGame(eng);
        eng.LoadSceneNow("menu");
        // Frames are stepped after the load and again after the click, so that the scene and then
        // the window can settle before they are searched.
        eng.StepFrames(2, kDt);
        eng.Find("SettingsButton")->GetComponent<engine::Button>()->onClick.Invoke();
        eng.StepFrames(2, kDt);
        // A failed ASSERT here leaves only this helper; the calling test goes on running.
        ASSERT_NE(eng.Find("SettingsPanel"), nullptr);
    }
    // Accepts either an object with its own Text or one, such as a button, whose label is a child
    // called "Text". A missing object gives a readable marker instead of a null access, so the
    // failed comparison names what was not found.
    std::string TextOf(const char* name) {
        engine::GameObject* go = eng.Find(name);
        if (!go) return "<no " + std::string(name) + ">";
        if (auto* t = go->GetComponent<engine::Text>()) return t->text;
        auto* label = go->transform().Find("Text");
        return label ? label->gameObject().GetComponent<engine::Text>()->text : "";
    }
    void Press(const char* button) {
        eng.Find(button)->GetComponent<engine::Button>()->onClick.Invoke();
        eng.Step(kDt);
    }
    // The key is held for one frame and released for another, so that two calls in a row count as
    // two separate presses.
    void Key(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        eng.Step(kDt);
        engine::Input::SetKey(key, false);
        eng.Step(kDt);
    }
    // Initialised when the fixture is constructed, which is before SetUp switches the visuals off,
    // so it holds the options as they were.
    const Fernwick::Game::WorldOptions savedOptions = Fernwick::Game::CurrentWorldOptions();
    engine::Engine eng;
};

} // namespace

TEST_F(SettingsScreen, TheLanguageArrowsSwitchEveryLabelAtOnceAndTheChoiceIsStored) {
    engine::LogCapture log;
    OpenSettings();
    struct Step {
        const char* button;
        const char* language;
        const char* shown;      // the selector's value, in the language's own name
        const char* closeText;  // a label built by the scene
    } steps[] = {
        {"LanguageRight", "Russian", "Русский", "Закрыть"},
        {"LanguageRight", "Chinese", "中文", "关闭"},
        {"LanguageRight", "English", "English", "Close"},
        {"LanguageLeft", "Chinese", "中文", "关闭"},
    };
    // The steps build on each other. Three presses to the right go from English through Russian
    // and Chinese back to English, and one to the left from there wraps round to Chinese.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + s.language);
        Press(s.button);
        EXPECT_EQ(LocalizationService::Localization(), s.language);
        EXPECT_EQ(engine::PlayerPrefs::GetString(LocalizationService::PreferenceKey), s.language);
        EXPECT_EQ(TextOf("LanguageValue"), s.shown);
        EXPECT_EQ(TextOf("CloseSettings"), s.closeText);
        // Code-set values follow as well as labels.
        EXPECT_EQ(TextOf("SoundValue"), LocalizationService::GetTextByKey("On"));
        EXPECT_EQ(TextOf("SettingsTitle"), LocalizationService::GetTextByKey("settings"));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SettingsScreen, ArrowKeysMoveTheFocusRingBetweenRowsAndStepTheFocusedOne) {
    OpenSettings();
    auto& nav = engine::FocusNavigator::Get();
    auto focused = [&nav] { return nav.focused() ? nav.focused()->name() : std::string("<none>"); };
    Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(focused(), "SoundRow") << "the first press shows the ring where the focus is";
    EXPECT_TRUE(nav.ringShown());
    // The first press only revealed the ring on the sound row, so these three are the ones that
    // move it, ending on the size row.
    for (int i = 0; i < 3; ++i) Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(focused(), "UiScaleRow");
    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(UiScaleSettings::CurrentPercent(), 115);
    EXPECT_EQ(TextOf("UiScaleValue"), "115 %");
    EXPECT_EQ(focused(), "UiScaleRow") << "left and right change the row, they do not leave it";
    // One row up from the size row is the language row, which the next key then steps.
    Key(engine::KeyCode::UpArrow);
    Key(engine::KeyCode::LeftArrow);  // language: back from English to Chinese
    EXPECT_EQ(LocalizationService::Localization(), "Chinese");
    EXPECT_EQ(UiScaleSettings::CurrentPercent(), 115) << "only the focused row changed";

    // A window over the settings takes the keys until it closes.
    auto* over = eng.CreateGameObject("OverSettings");
    // The modal window is on an object of its own, and a frame is stepped so that it is in effect
    // before the key arrives.
    over->AddComponent<Fernwick::Menu::ModalWindow>();
    eng.Step(kDt);
    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(LocalizationService::Localization(), "Chinese");
    // Deactivating the object is enough to close the window. The same key that was ignored a
    // moment ago now steps Chinese on to English.
    over->SetActive(false);
    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(LocalizationService::Localization(), "English");

    // Down past the rows reaches the close button, and Enter presses it.
    for (int i = 0; i < 6; ++i) Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(focused(), "CloseSettings");
    Key(engine::KeyCode::Return);
    EXPECT_EQ(eng.Find("SettingsPanel"), nullptr) << "closed";
}

TEST_F(SettingsScreen, TheInterfaceSizeAppliesToTheCanvasAtOnceAndStopsAtItsEnds) {
    OpenSettings();
    auto* canvas = eng.Find("MenuCanvas")->GetComponent<engine::Canvas>();
    // Taken at 100 %, so the later factors can be checked as multiples of it whatever the canvas
    // works out for its own size.
    float base = canvas->scaleFactor();
    Press("UiScaleRight");
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), base * 1.15f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UiScaleSettings::PreferenceKey), 115);
    Press("UiScaleRight");
    EXPECT_EQ(UiScaleSettings::CurrentPercent(), 115) << "the largest step is the end";
    // From 115 five presses must end on exactly 80, so a press made at the smallest step has to
    // leave the value alone.
    for (int i = 0; i < 5; ++i) Press("UiScaleLeft");
    EXPECT_EQ(UiScaleSettings::CurrentPercent(), 80);
    // The factor is relative to the unscaled base and does not build up: it is base times 0.8, not
    // 1.15 times 0.8.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), base * 0.8f);
}

TEST(UiScaleSettings, ABadStoredValueFallsBackTo100WithALogLine) {
    struct Case {
        const char* what;
        void (*store)();
    } cases[] = {
        {"a step that is not offered", [] { engine::PlayerPrefs::SetInt(UiScaleSettings::PreferenceKey, 300); }},
        {"a negative number", [] { engine::PlayerPrefs::SetInt(UiScaleSettings::PreferenceKey, -20); }},
        {"text", [] { engine::PlayerPrefs::SetString(UiScaleSettings::PreferenceKey, "huge"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case means the warning has to come from this case and not from
        // the one before.
        engine::LogCapture log;
        c.store();
        EXPECT_EQ(UiScaleSettings::CurrentPercent(), 100);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UI scale"));
        UiScaleSettings::ApplyStoredScale();
        EXPECT_FLOAT_EQ(engine::Canvas::userScale(), 1.0f);
    }
    engine::PlayerPrefs::DeleteKey(UiScaleSettings::PreferenceKey);
    // Setters refuse bad input instead of clamping it: 150 is not an offered step, and neither NaN
    // nor 40 is taken as a canvas scale. The scale in force stays at 1.
    EXPECT_FALSE(UiScaleSettings::SetCurrentPercent(150));
    EXPECT_FALSE(engine::Canvas::SetUserScale(NAN));
    EXPECT_FALSE(engine::Canvas::SetUserScale(40));
    EXPECT_FLOAT_EQ(engine::Canvas::userScale(), 1.0f);
}
