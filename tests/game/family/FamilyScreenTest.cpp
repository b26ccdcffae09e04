// The family screen: rows for every character, renaming with the deer's own name checks,
// spending skill points, feeding, babies and the members' skins.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/family/FamilyChangeSkinMenu.h"
#include "game/family/FamilySkin.h"
#include "game/core/AttackTrigger.h"
#include "game/customization/CustomizationMate.h"
#include "game/data/SaveData.h"
#include "game/family/ConsortFamily.h"
#include "game/family/FamilyElement.h"
#include "game/family/FamilyInfoController.h"
#include "game/skills/SkillUpgrade.h"
#include "game/ui/LocalizationService.h"
#include "tests/game/family/FamilyTestSupport.h"

using namespace Fernwick;
using namespace Fernwick::FamilyTest;
using Localization::LocalizationService;

namespace {

auto Record(const char* name, CharType type, Gender gender) {
    return std::make_shared<SkillData::CharacterSkills>(name, type, gender);
}

// A world with a saved mate and one baby, the screen open.
struct OpenScreen : FamilyWorld {
    // The records go in through the callback, which runs before the family's part of the scene is
    // built, so they count as a saved family. The deer is already in the list, which gives the
    // order the tests rely on: 0 the deer, 1 Mate, 2 Ash. The digit at the end of a button's name
    // is that same index.
    OpenScreen()
        : FamilyWorld([](Data::GameData& d) {
              d.skillData->characters.Add(Record("Mate", CharType::Consort, Gender::Female));
              d.skillData->characters.Add(Record("Ash", CharType::Baby, Gender::Male));
          }) {
        Seconds(0.1f);
        Click("FamilyButton");
        eng.Step(QuestTest::kFrame);
    }
    Family::FamilyInfoController& Screen() const { return *family.screen; }
    Family::FamilyElement* Row(size_t n) const { return Screen().familyElements.at(n).Get(); }
    SkillData::CharacterPtr At(size_t n) const { return Skills().characters[n]; }
    // Gives an empty string when the line is missing or hidden, so a test that finds text here
    // also knows the line is on show.
    std::string Message() const {
        auto* line = eng.Find("FamilyScreenMessage");
        return line && line->activeInHierarchy() ? line->GetComponent<engine::Text>()->text : "";
    }
};

} // namespace

TEST(FamilyScreen, OpensWithARowPerCharacterPausedAndClosesResumed) {
    OpenScreen w;
    ASSERT_TRUE(w.Screen().isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_EQ(w.Screen().familyElements.size(), 3u);
    EXPECT_EQ(w.Row(1)->character, w.At(1));
    EXPECT_TRUE(w.Row(1)->makeBabyBtn->gameObject().activeSelf()) << "the mate's row offers babies";
    EXPECT_FALSE(w.Row(2)->makeBabyBtn->gameObject().activeSelf());
    EXPECT_FALSE(w.Row(0)->changeSkinBtn->gameObject().activeSelf()) << "the deer is dressed elsewhere";
    w.Click("FamilyCloseButton");
    EXPECT_FALSE(w.Screen().isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(FamilyScreen, ABadNameIsRefusedWithItsReasonAndTheOldNameStays) {
    OpenScreen w;
    struct Case {
        std::string name;
        // A list, because the expected message is the texts of the reasons joined in this order.
        std::vector<const char*> keys;
    };
    // The empty name and the single letters fall short of the least length, and 26 letters exceed
    // the greatest. The escape \x01 ends before the n, which is no hex digit, so that name holds a
    // control character. Mate is refused because another member has it, while M shows that the
    // beginning of a taken name is judged by its length alone.
    const Case cases[] = {{"", {"charNameTooShort"}},
                          {"A", {"charNameTooShort"}},
                          {std::string(26, 'x'), {"charNameTooLong"}},
                          {"Bad\x01name", {"charNameBadCharacters"}},
                          {"Mate", {"charIdenticalName"}},
                          {"M", {"charNameTooShort"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* row = w.Row(2);
        row->nameInput->onEndEdit.Invoke(c.name);
        std::string expected;
        for (const char* key : c.keys) expected += LocalizationService::GetTextByKey(key);
        EXPECT_EQ(w.Message(), expected);
        EXPECT_EQ(w.At(2)->Name(), "Ash");
        EXPECT_EQ(row->nameInput->text(), "Ash") << "the field shows the kept name";
    }
    // The check for a taken name must leave out the record being renamed, or ending an edit
    // without a change would be refused.
    w.Row(2)->nameInput->onEndEdit.Invoke("Ash");
    EXPECT_EQ(w.At(2)->Name(), "Ash") << "its own name passes";
    w.Row(2)->nameInput->onEndEdit.Invoke("  Rowan ");
    EXPECT_EQ(w.At(2)->Name(), "Rowan");
}

TEST(FamilyScreen, SpendingAPointChangesTheMembersBodyAndIsSaved) {
    OpenScreen w;
    const auto mate = w.At(1);
    // Exactly the missing experience is given, so the mate gains one level and with it one point.
    mate->AddXp(mate->NeedXpForLevelUp());
    ASSERT_EQ(mate->SkillPointsAvailable(), 1);
    w.eng.Step(QuestTest::kFrame);
    // The body is found through the record it points to, not by name or place, so the damage read
    // below belongs to the mate.
    Family::ConsortFamily* body = nullptr;
    for (auto* upgrade : w.eng.FindObjectsOfType<Skills::SkillUpgrade>())
        if (upgrade->skills == mate) body = upgrade->GetComponent<Family::ConsortFamily>();
    ASSERT_NE(body, nullptr);
    const float bite = body->damage;
    w.Click("FamilyAddAttackButton1");
    EXPECT_EQ(mate->AttackSkillPoints(), 1);
    EXPECT_EQ(mate->SkillPointsAvailable(), 0);
    EXPECT_GT(body->damage, bite) << "the mate bites harder at once";
    w.eng.Step(QuestTest::kFrame);
    EXPECT_FALSE(w.Row(1)->addAttackSkillBtn->interactable) << "no points left";

    // What the file holds comes back over the live records.
    w.root->saveData->Load();
    // The mate is looked up again in the list instead of through the old pointer, so the point
    // counted is the one that came from the file.
    auto saved = w.Skills().GetCharsOfType(CharType::Consort);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front()->AttackSkillPoints(), 1);
}

TEST(FamilyScreen, FeedingTakesOneFoodAndGrowsTheMemberOrHealsTheDeer) {
    OpenScreen w;
    auto& money = *w.root->moneyData;
    // Two portions for two feedings, one for the deer and one for Ash, so the store must end at
    // zero.
    money.SetFood(2);
    w.FamilyWorld::Click("FamilyButton");  // rebuilt with food in store
    w.Screen().FillContainerWithData();
    w.player->SetHealth(50);
    w.Click("FamilyFeedButton0");
    EXPECT_FLOAT_EQ(w.player->Health(), 60);
    // The deer gains its own amount of experience, FEED_PLAYER_XP, where Ash below gains FEED_XP.
    EXPECT_EQ(w.At(0)->CurrentXp(), Family::FamilyInfoController::FEED_PLAYER_XP);
    w.eng.Step(QuestTest::kFrame);
    w.Click("FamilyFeedButton2");
    EXPECT_EQ(w.At(2)->CurrentXp(), Family::FamilyInfoController::FEED_XP);
    EXPECT_EQ(money.Food(), 0);
    EXPECT_NE(w.Message().find("Ash: "), std::string::npos);
    w.eng.Step(QuestTest::kFrame);
    // The mate was not fed, yet its button is off: the food is shared, so the change must reach
    // rows other than the one clicked.
    EXPECT_FALSE(w.Row(1)->feedBtn->interactable) << "no food, no feeding";
}

TEST(FamilyScreen, EveryFeedingOfABabyAtLevelThreeTellsThatItGrewUp) {
    OpenScreen w;
    int grown = 0;
    // The counter is captured by reference and declared first, so it outlives the subscription.
    // Counting starts before the baby is raised to level 3, so the final two shows that experience
    // added straight to the record tells nothing, while each feeding does.
    auto sub = w.hub->BabyGrowsOlder.Subscribe([&] { ++grown; });
    auto baby = w.At(2);
    while (baby->Level() < 3) baby->AddXp(baby->NeedXpForLevelUp());
    w.root->moneyData->SetFood(2);
    for (int i = 0; i < 2; ++i) {
        w.Screen().FillContainerWithData();
        w.Click("FamilyFeedButton2");
        w.eng.Step(QuestTest::kFrame);
    }
    // The count below is about feedings at level 3, so both must have happened at that level.
    ASSERT_EQ(baby->Level(), 3) << "two feedings do not reach level 4";
    EXPECT_EQ(grown, 2);
}

TEST(FamilyScreen, AMessageClosingOverTheOpenScreenLeavesTheGamePaused) {
    OpenScreen w;
    engine::Time::SetTimeScale(1);  // what a message's close does
    // One frame is enough for the open screen to set the time scale back to zero.
    w.eng.Step(QuestTest::kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST(FamilyScreen, TheMatesButtonRefusesABabyBelowTheLevelAndMakesOneAtIt) {
    OpenScreen w;
    // One baby already: the second needs level 6.
    w.Click("FamilyMakeBabyButton1");
    // The refusal is the player's name, a space and the level text, since the level asked for is
    // the player's and not the mate's.
    EXPECT_EQ(w.Message(), w.Me()->Name() + " " + LocalizationService::GetTextByKey("familyMustBeAtLvl6"));
    EXPECT_EQ(w.Count(CharType::Baby), 1);
    while (w.Me()->Level() < 6) w.Me()->AddXp(w.Me()->NeedXpForLevelUp());
    w.eng.Step(QuestTest::kFrame);
    w.Click("FamilyMakeBabyButton1");
    EXPECT_EQ(w.Count(CharType::Baby), 2);
    w.eng.Step(QuestTest::kFrame);
    EXPECT_EQ(w.Screen().familyElements.size(), 4u) << "the new baby has its row";
}

TEST(FamilyScreen, ASkinBoughtForOneMemberIsWornAtOnceAndOwnedByTheFamily) {
    OpenScreen w;
    auto& skins = w.root->customiztionData->skins;
    // Two skins are enough: index 0 is already owned and index 1 is for sale at 30. The money is
    // set to that same price, so a balance of zero afterwards shows that the whole price was
    // taken.
    skins.resize(2);
    skins[0].babyBought = true;
    skins[1].price = 30;
    w.root->moneyData->SetMoney(skins[1].price);
    w.Click("FamilySkinButton2");
    w.eng.Step(QuestTest::kFrame);
    auto* menu = w.Screen().changeSkinMenu;
    ASSERT_EQ(menu->familyElements.size(), skins.size());
    auto* entry = menu->familyElements[1].Get();
    ASSERT_NE(entry, nullptr);
    entry->buySkinBtn->onClick.Invoke();
    EXPECT_EQ(w.root->moneyData->Money(), 0);
    EXPECT_TRUE(skins[1].babyBought);
    // The number is the skin's index in the skins list, so buying entry 1 also puts it on.
    EXPECT_EQ(w.At(2)->avatarNum, 1);
    Menu::Customization::CustomizationMate* looks = nullptr;
    for (auto* l : w.eng.FindObjectsOfType<Menu::Customization::CustomizationMate>())
        if (l->character == w.At(2)) looks = l;
    ASSERT_NE(looks, nullptr) << "the baby's body shows its record's looks";
    // Another member may wear it without paying.
    w.Click("FamilySkinCloseButton");
    w.Click("FamilySkinButton1");
    w.eng.Step(QuestTest::kFrame);
    // The entry is fetched again because the menu now serves another member. The money is already
    // at zero, so this skin can only be worn for free.
    menu->familyElements[1].Get()->currentSkinBtn->onClick.Invoke();
    EXPECT_EQ(w.At(1)->avatarNum, 1);
}

TEST(FamilyScreen, TheDeersBitesPassThroughItsOwnFamily) {
    OpenScreen w;
    w.Click("FamilyCloseButton");
    engine::GameObject* bite = w.eng.CreateGameObject("Bite", &w.player->transform());
    auto* trigger = bite->AddComponent<Game::AttackTrigger>();
    trigger->player = w.player;
    int raised = 0;
    auto sub = trigger->EnemyAttacked.Subscribe([&](Game::IDamagable*) { ++raised; });
    for (auto* member : w.eng.FindObjectsOfType<Family::ConsortFamily>()) {
        auto* collider = member->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        // The contact is handed over directly, so no physics overlap is needed. A member must
        // neither leave the Follow state nor become the trigger's enemy.
        trigger->OnTriggerEnter(*collider);
        EXPECT_EQ(member->currentState, Family::ConsortFamily::State::Follow);
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(trigger->enemy, nullptr);
}
