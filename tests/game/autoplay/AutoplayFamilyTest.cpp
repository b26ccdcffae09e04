// The scripted player's visits to the family screen: it spends every skill point, feeds the
// family from the food it can spare and closes the screen again.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/AutoplayFamily.h"
#include "game/family/FamilyInfoController.h"
#include "tests/game/family/FamilyTestSupport.h"

using namespace Fernwick;
using namespace Fernwick::FamilyTest;

TEST(AutoplayFamily, AVisitSpendsEveryPointFeedsTheFamilyAndClosesTheScreen) {
    FamilyWorld w([](Data::GameData& d) {
        d.skillData->characters.Add(std::make_shared<SkillData::CharacterSkills>("Mate", CharType::Consort, Gender::Female));
    });
    auto mate = w.Skills().GetCharsOfType(CharType::Consort).front();
    mate->AddXp(mate->NeedXpForLevelUp());
    w.Me()->AddXp(w.Me()->NeedXpForLevelUp());
    const int food = Game::AutoplayFamily::FOOD_KEPT + 5;
    w.root->moneyData->SetFood(food);
    auto* driver = w.eng.CreateGameObject("Autoplay")->AddComponent<Game::Autoplay>();
    driver->SetEnabled(false);  // only its clicks
    Game::AutoplayFamily family;
    // The deer's level-up window comes first, as in play.
    for (int i = 0; i < 120; ++i) {
        if (w.Shown("LevelUpWindow")) w.Click("LevelUpCloseButton");
        w.eng.Step(QuestTest::kFrame);
    }
    w.Seconds(31);  // the first visit waits for half a minute of play
    for (int i = 0; i < 30 && (i == 0 || w.family.screen->isOpen()); ++i) {
        family.Decide(*driver);
        w.eng.Step(QuestTest::kFrame);
    }
    EXPECT_FALSE(w.family.screen->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(w.Me()->SkillPointsAvailable(), 0);
    EXPECT_EQ(mate->SkillPointsAvailable(), 0);
    EXPECT_EQ(w.root->moneyData->Food(), food - Game::AutoplayFamily::FEEDINGS_PER_VISIT);
    EXPECT_GT(mate->CurrentXp(), 0) << "the mate was fed";
}
