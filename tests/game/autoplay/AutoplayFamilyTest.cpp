// The scripted player's visits to the family screen: it spends every skill point, feeds the
// family from the food it can spare and closes the screen again.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/AutoplayFamily.h"
#include "game/core/Player.h"
#include "game/family/FamilyInfoController.h"
#include "game/family/FamilySpawner.h"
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

// A candidate the deer gains on is walked to however long it takes; one it gets no closer to
// (held back by deep water or a rock, here by the test holding the deer still) is given up
// after a few seconds, so the deer goes on with its life.
TEST(AutoplayFamily, ACandidateTheDeerGetsNoCloserToIsGivenUpAndOneItGainsOnIsNot) {
    struct Case {
        float pace;  // metres a second the deer closes in
        bool givenUp;
    };
    for (uint64_t seed : {1u, 7u})
        for (Case c : {Case{0, true}, Case{1, false}}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", pace " + std::to_string(c.pace));
            FamilyWorld w;
            engine::Transform& deer = w.player->transform();
            const engine::Vec3 spot = deer.position() + engine::Vec3(30, 0, 0);
            ASSERT_NE(w.family.candidates->Spawn(spot, Family::FamilySpawner::CONSORT), nullptr);
            Game::Autoplay::Install(w.eng, seed);
            engine::LogCapture log;
            for (int i = 0; i < int(15 / QuestTest::kFrame); ++i) {
                deer.SetPosition(deer.position() + engine::Vec3(c.pace * QuestTest::kFrame, 0, 0));
                w.eng.Step(QuestTest::kFrame);
            }
            EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Autoplay: the mate candidate gets no closer"), c.givenUp);
        }
}
