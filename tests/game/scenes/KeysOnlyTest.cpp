// A player with only a keyboard, or only a game controller, gets from the main menu into the
// world and buys an upgrade. The controller's presses are the named inputs the window's input
// bridge sets for its d-pad and buttons (SdlInputBridge tests pin that mapping).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputField.h"
#include "game/core/Controls.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/customization/CustomizationData.h"
#include "game/skills/SkillData.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/WorldBuilder.h"
#include "game/skills/UpgradeData.h"
#include "game/skills/UpgradeElement.h"
#include "game/ui/ButtonKey.h"
#include "tests/support/TempDir.h"

namespace {

using engine::KeyCode;
constexpr float kDt = 1 / 60.f;

enum class Device { Keyboard, Pad };

class KeysOnly : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        engine::Platform::SetDataDirOverride(data.path().string());
        engine::PlayerPrefs::DeleteAll();
        Fernwick::Game::CurrentWorldOptions().visuals = false;
        Fernwick::Game::RegisterGame(eng);
        eng.LoadSceneNow("menu");
        eng.StepFrames(3, kDt);
    }
    void TearDown() override {
        engine::Input::ReleaseAll();
        Fernwick::Game::CurrentWorldOptions() = savedOptions;
        engine::PlayerPrefs::DeleteAll();
        engine::Platform::SetDataDirOverride("");
    }
    bool pad() const { return GetParam() == Device::Pad; }

    void Hold(KeyCode key, const char* button) {
        if (pad()) engine::Input::PressButton(button);
        else engine::Input::SetKey(key, true);
        eng.Step(kDt);
        if (pad()) engine::Input::ReleaseButton(button);
        else engine::Input::SetKey(key, false);
        eng.Step(kDt);
    }
    // Arrow keys, or the d-pad (which the bridge hands on as the movement axes).
    void Go(int dx, int dy) {
        const KeyCode key = dx > 0 ? KeyCode::RightArrow : dx < 0 ? KeyCode::LeftArrow : dy > 0 ? KeyCode::UpArrow : KeyCode::DownArrow;
        if (pad()) engine::Input::SetVirtualAxis(dx ? "Horizontal" : "Vertical", float(dx ? dx : dy));
        else engine::Input::SetKey(key, true);
        eng.Step(kDt);
        if (pad()) engine::Input::SetVirtualAxis(dx ? "Horizontal" : "Vertical", 0);
        else engine::Input::SetKey(key, false);
        eng.Step(kDt);
    }
    // Enter, or A (which is both "Submit" and "Jump").
    void Confirm() {
        if (pad()) engine::Input::PressButton("Jump");
        Hold(KeyCode::Return, "Submit");
        if (pad()) engine::Input::ReleaseButton("Jump");
    }
    void Back() { Hold(KeyCode::Escape, "Cancel"); }
    std::string Focused() {
        auto* f = engine::FocusNavigator::Get().focused();
        return f ? f->name() : "<none>";
    }
    bool Shown(const char* name) {
        engine::GameObject* go = eng.Find(name);
        return go && go->activeInHierarchy();
    }

    test_support::TempDir data{"fernwick-keys"};
    const Fernwick::Game::WorldOptions savedOptions = Fernwick::Game::CurrentWorldOptions();
    engine::Engine eng;
};

} // namespace

TEST_P(KeysOnly, APlayerStartsAGameOpensAndLeavesSettingsAndBuysAnUpgrade) {
    engine::LogCapture log;
    // The first launch asks for the ad consent; Enter / A takes the offered answer.
    ASSERT_TRUE(eng.StepUntil([&] { return Shown("ConsentForm") || eng.FindObjectOfType<engine::FocusScope>(); }, 2, kDt));
    if (engine::GameObject* consent = eng.Find("ConsentForm"); consent && consent->activeInHierarchy()) {
        Confirm();
        EXPECT_FALSE(Shown("ConsentForm"));
    }

    // The focus ring starts on Play; three down is Settings.
    Go(0, -1);
    EXPECT_EQ(Focused(), "PlayButton");
    for (int i = 0; i < 3; ++i) Go(0, -1);
    ASSERT_EQ(Focused(), "SettingsButton");
    Confirm();
    ASSERT_TRUE(Shown("SettingsPanel"));
    EXPECT_EQ(Focused(), "SoundRow") << "the ring moved into the settings";
    Go(0, -1);
    EXPECT_EQ(Focused(), "QualityRow");
    Back();
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_EQ(Focused(), "SettingsButton") << "back where it was";

    for (int i = 0; i < 3; ++i) Go(0, 1);
    ASSERT_EQ(Focused(), "PlayButton");
    Confirm();
    ASSERT_TRUE(eng.StepUntil([&] { return eng.ActiveScene() && eng.ActiveScene()->name() == "game"; }, 10, kDt));
    auto* root = Fernwick::Data::GameData::Instance();
    ASSERT_NE(root, nullptr);
    root->customiztionData->showTutorial = false;  // the lessons are not what this checks
    ASSERT_TRUE(eng.StepUntil([&] { return Shown("SexAndNameMenu"); }, 3, kDt));
    eng.StepFrames(2, kDt);

    // The sex and name window: a sex button above Start, the name field above them.
    EXPECT_EQ(Focused(), "StartGameButton");
    Go(0, 1);
    const std::string sex = Focused();
    EXPECT_TRUE(sex == "MaleButton" || sex == "FemaleButton") << sex;
    Confirm();
    if (!pad()) {
        // Typing a name: the letters (W, A, S, D among them) go into the field, not to the ring.
        Go(0, 1);
        ASSERT_EQ(Focused(), "NameInput");
        Confirm();
        auto* field = eng.Find("NameInput")->GetComponent<engine::InputField>();
        ASSERT_TRUE(field->isFocused());
        field->SetText("");
        for (auto [key, letter] : {std::pair{KeyCode::W, "W"}, {KeyCode::A, "a"}, {KeyCode::D, "d"}, {KeyCode::S, "s"}}) {
            engine::Input::SetKey(key, true);
            engine::Input::AddTypedText(letter);
            eng.Step(kDt);
            engine::Input::SetKey(key, false);
            eng.Step(kDt);
        }
        EXPECT_EQ(field->text(), "Wads");
        EXPECT_EQ(Focused(), "NameInput");
        Confirm();  // Enter in the name field also starts
    } else {
        Go(0, -1);
        ASSERT_EQ(Focused(), "StartGameButton");
        Confirm();
    }
    ASSERT_FALSE(Shown("SexAndNameMenu")) << "started";
    const auto player = root->skillData->GetPlayerStats();
    EXPECT_EQ(player->Name(), pad() ? "Player" : "Wads") << "a controller cannot type: the deer keeps its name";

    // Upgrades: U or the controller's Back opens them; down to a buy button; Enter buys.
    root->moneyData->SetMoney(100000);
    eng.StepFrames(5, kDt);
    Hold(KeyCode::U, Fernwick::Game::Controls::UPGRADES);
    ASSERT_TRUE(Shown("UpgradesPanel"));
    const std::string prefix = Fernwick::Menu::Upgrades::UpgradeElement::BUY_BUTTON_PREFIX;
    for (int i = 0; i < 4 && Focused().rfind(prefix, 0) != 0; ++i) Go(0, -1);
    ASSERT_EQ(Focused().rfind(prefix, 0), 0u) << Focused();
    const std::string upgrade = Focused().substr(prefix.size());
    auto levelOf = [&] {
        for (auto& u : root->upgradeData->elements)
            if (u.Name() == upgrade) return u.CurrentUpgradeLevel();
        return -1;
    };
    const int before = levelOf();
    Confirm();
    EXPECT_EQ(levelOf(), before + 1) << upgrade;
    EXPECT_LT(root->moneyData->Money(), 100000);
    Back();
    EXPECT_FALSE(Shown("UpgradesPanel"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, KeysOnly, ::testing::Values(Device::Keyboard, Device::Pad),
                         [](const auto& info) { return info.param == Device::Pad ? "GameController" : "Keyboard"; });
