// The first-launch menu: name checks, the sex choice and what a successful start does.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/customization/CustomizationAntlersController.h"
#include "tests/support/SaveWrites.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/customization/CustomizationSkinController.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/LocalizationService.h"
#include "tests/game/customization/CustomizationTestSupport.h"

using namespace Fernwick;
using Fernwick::Test::CustomizationWorld;
using Fernwick::Test::kDt;
using Localization::LocalizationService;
using Menu::Customization::CustomizationSexAndName;
using Gender = Skills::SkillData::Gender;

namespace {

// A world with the first-launch menu built on top of the customization menu. Built in an empty
// folder it is a new game; built again in the same folder it acts as the next launch.
struct FirstLaunch {
    CustomizationWorld w;
    CustomizationSexAndName* menu = nullptr;
    int tutorials = 0;

    FirstLaunch() {
        menu = Game::BuildSexAndNameMenu(w.eng, w.canvas->transform(), w.menu, w.time, nullptr);
        // The callback holds this object's address, so a FirstLaunch has to stay where it was
        // made; the tests keep it as a local variable.
        menu->tutorial = [this] { ++tutorials; };
        w.eng.Step(kDt);
        w.eng.Step(kDt);
    }
    std::string Name() { return w.root->skillData->GetPlayerStats()->Name(); }
};

// Expected messages are looked up by key, so the tests do not depend on the wording. One case
// table calls this before any world exists, so the lookup has to work without one.
std::string T(const char* key) { return LocalizationService::GetTextByKey(key); }

} // namespace

// An empty result means the name is good. Length is counted in characters, not bytes: 小鹿 passes as
// two characters although it takes six bytes. Spaces at the ends do not count, so five characters
// with a single letter among them are still too short. Names of 2 to 25 characters pass, 26 is too
// long.
TEST(SexAndName, NameChecksNameWhatIsWrong) {
    struct Case {
        const char* name;
        const char* problem;
    } cases[] = {
        {"", "charNameTooShort"},
        {"A", "charNameTooShort"},
        {"  A  ", "charNameTooShort"},
        {"Ab", ""},
        {"Ёлка", ""},
        {"小鹿", ""},
        {"Abcdefghijklmnopqrstuvwxy", ""},    // 25
        {"Abcdefghijklmnopqrstuvwxyz", "charNameTooLong"},
        {"Bad\tname", "charNameBadCharacters"},
        {"Bad\x7f", "charNameBadCharacters"},
        {"Bad\xc2\x85", "charNameBadCharacters"},  // a C1 control
        {"Bad\xff", "charNameBadCharacters"},      // not UTF-8
        {"Bad\xd0", "charNameBadCharacters"},      // cut short
    };
    for (auto c : cases) EXPECT_EQ(CustomizationSexAndName::NameProblem(c.name), c.problem) << '"' << c.name << '"';
}

TEST(SexAndName, TheMenuShowsOnAFirstLaunchAndPausesTheGame) {
    Data::test::TempDataDir dir;
    FirstLaunch f;
    EXPECT_TRUE(f.menu->isShown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(f.menu->input->characterLimit, CustomizationSexAndName::NAME_CHARACTER_LIMIT);
}

// With both faults the name's message comes first and the one about the sex is joined on; with a
// good name a different text asks for the sex alone. With a sex chosen, only the name's message
// remains.
TEST(SexAndName, StartingWithoutAGoodNameOrASexSaysWhatIsMissingAndKeepsTheOldName) {
    struct Case {
        const char* name;
        bool chooseSex;
        std::string message;
    } cases[] = {
        {"A", false, T("charNameTooShort") + T("alsoNeedToChooseSex")},
        {"Hazel", false, T("chooseMaleFemale")},
        {"", true, T("charNameTooShort")},
        {"Abcdefghijklmnopqrstuvwxyz", true, T("charNameTooLong")},
    };
    for (const auto& c : cases) {
        Data::test::TempDataDir dir;
        FirstLaunch f;
        // Taken before any text is set, since a good name replaces it at once.
        const std::string oldName = f.Name();
        // Text from code: the field's own limit would cut a typed name.
        f.menu->input->characterLimit = 0;
        f.menu->input->SetText(c.name);
        if (c.chooseSex) f.menu->male->onClick.Invoke();
        EXPECT_EQ(f.menu->TryStart(), c.message) << c.name;
        EXPECT_TRUE(f.menu->isShown()) << c.name;
        // A good name is the deer's as soon as it is typed; a bad one never replaces the old.
        const bool good = CustomizationSexAndName::NameProblem(c.name).empty();
        // Only Hazel is a good name here: it is stored although the start fails for want of a sex.
        // The other three leave the old name.
        EXPECT_EQ(f.Name(), good ? std::string(c.name) : oldName) << c.name;
        // The flag must outlast a refused start, because it is what brings the menu back on the
        // next launch.
        EXPECT_TRUE(f.w.looks().firstLaunch) << c.name;
        EXPECT_EQ(f.tutorials, 0) << c.name;
    }
}

TEST(SexAndName, ASexSetsItsBodyShapeAndAntlersAndSwitchingBackRestoresThem) {
    Data::test::TempDataDir dir;
    FirstLaunch f;
    // The values below stand in the order belly, neck, eyes, ears, face1, face2, feet, tail,
    // deerBelly, so the female shape is belly 40, neck 50, ears 100 and face2 50, with the rest at
    // 0.
    f.menu->female->onClick.Invoke();
    const auto& p = f.w.looks().phenotype;
    EXPECT_EQ((std::array{p.belly, p.neck, p.eyes, p.ears, p.face1, p.face2, p.feet, p.tail, p.deerBelly}),
              (std::array{40, 50, 0, 100, 0, 50, 0, 0, 0}));
    EXPECT_EQ(f.w.looks().antlersCurrentIndex, 0);
    // The antler shop has to follow the choice too, or it would still show a set the deer no
    // longer wears.
    EXPECT_EQ(f.w.menu.antlers->currentIndexDress, 0);
    EXPECT_EQ(f.w.root->skillData->GetPlayerStats()->gender, Gender::Female);
    f.menu->male->onClick.Invoke();
    // The male shape is the default one, so switching back has to clear every value the female
    // shape had set. The antlers return to set 2.
    EXPECT_EQ(f.w.looks().phenotype, Menu::Customization::CustomizationData::Phenotype());
    EXPECT_EQ(f.w.looks().antlersCurrentIndex, 2);
    EXPECT_EQ(f.w.menu.antlers->currentIndexDress, 2);
    EXPECT_EQ(f.w.root->skillData->GetPlayerStats()->gender, Gender::Male);
}

TEST(SexAndName, AGoodStartNamesTheDeerSavesResumesAndStartsTheTutorialOnce) {
    Data::test::TempDataDir dir;
    {
        FirstLaunch f;
        f.menu->input->SetText("Hazel");
        f.menu->female->onClick.Invoke();
        // Goes through the button and not TryStart, so the button's connection is tested as well.
        f.menu->startGame->onClick.Invoke();
        EXPECT_FALSE(f.menu->isShown());
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(f.w.looks().firstLaunch);
        EXPECT_EQ(f.Name(), "Hazel");
        EXPECT_EQ(f.tutorials, 1);
        EXPECT_TRUE(test_support::SavedFileExists(dir.SaveFile()));
    }
    // The next launch goes straight to the game.
    FirstLaunch again;
    EXPECT_FALSE(again.menu->isShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(again.Name(), "Hazel");
    EXPECT_EQ(again.w.root->skillData->GetPlayerStats()->gender, Gender::Female);
}

TEST(SexAndName, QuittingBeforeAGoodStartShowsTheMenuAgain) {
    Data::test::TempDataDir dir;
    {
        FirstLaunch f;
        f.menu->input->SetText("Hazel");
        // This save holds the typed name, but the first-launch flag is still set in it. The menu
        // therefore goes by the flag and not by whether a save file exists.
        f.w.root->saveData->Save();  // the game saved for another reason
    }
    FirstLaunch again;
    EXPECT_TRUE(again.menu->isShown());
}

TEST(SexAndName, WhileItIsOpenTheHudsKeysDoNothingAndEnterStarts) {
    Data::test::TempDataDir dir;
    FirstLaunch f;
    int upgradesOpened = 0;
    engine::Button* hudButton = Menu::UiKit::Button(f.w.canvas->transform(), "UpgradesOpenButton", "", Menu::Centered({0, 0}, {80, 80}));
    Menu::ButtonKey::Attach(hudButton->gameObject(), Game::Controls::UPGRADES);
    hudButton->onClick.AddListener([&] { ++upgradesOpened; });
    // Press and release each get a frame of their own, so the button sees the key go down and come
    // up, and the next press counts as a new one.
    auto press = [&](const char* input) {
        engine::Input::PressButton(input);
        f.w.eng.Step(kDt);
        engine::Input::ReleaseButton(input);
        f.w.eng.Step(kDt);
    };
    // The new button gets a frame to start before any key is pressed; otherwise the count of 0
    // below could come from a button that was not listening yet.
    f.w.eng.Step(kDt);
    f.menu->input->SetText("Hazel");
    f.menu->female->onClick.Invoke();
    press(Game::Controls::UPGRADES);
    EXPECT_EQ(upgradesOpened, 0) << "a key reached the HUD under the menu";
    press(Game::Controls::CONFIRM);
    EXPECT_FALSE(f.menu->isShown());
    EXPECT_EQ(f.tutorials, 1);
    // The same key as before now has to work. This also shows that the 0 above came from the open
    // menu and not from a wrong binding.
    press(Game::Controls::UPGRADES);
    EXPECT_EQ(upgradesOpened, 1) << "the HUD's keys stay blocked after the start";
}
