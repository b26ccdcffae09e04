/*
 * Drives the spawners in simulated time around a deer that serves as the centre for all distances.
 * Objects come out of the pool one per period into a ring, count against a quota, and go back to
 * the pool when the deer is too far away. The fixture uses plants, a period of 1 s, a quota of 3
 * and radii of 5, 20 and 40, and most tests step to the middle of a period so that rounding cannot
 * shift a count. The last tests cover the spawner that follows the family's members.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/world/Eatable.h"
#include "game/world/LevelDependentSpawner.h"
#include "tests/game/world/WorldTestSupport.h"

using namespace Fernwick::Game;
using Fernwick::Game::test::kDt;
using engine::Vec3;
using Fernwick::Skills::SkillData;

namespace {

struct WorldSpawner : test::World {
    BotController* spawner = nullptr;
    void SetUp() override {
        Build(true);
        SpawnerSettings s;
        s.botNames = {"PlantFern"};
        s.maxObjectCount = 3;
        s.spawnTime = 1;
        s.spawnMinRadius = 5;
        s.spawnMaxRadius = 20;
        s.spawnDestroyRadius = 40;
        spawner = BuildBotController(eng, s, "TestSpawner");
        // One frame to let the spawner start, so the tests begin with its loops running.
        eng.Step(kDt);
    }
    // Leaves out height, so uneven ground or the deer's own height does not alter the measured
    // ring.
    float HorizontalDistanceToDeer(const Bot* b) const {
        Vec3 d = b->transform().position() - deer.root->transform().position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
};

} // namespace

TEST_F(WorldSpawner, PlacesOneObjectPerPeriodInTheRingUntilTheQuotaIsFull) {
    int spawnedEvents = 0;
    spawner->Spawned.AddCallback([&](Bot*) { ++spawnedEvents; });
    Steps(0.5f);  // look in the middle of each period
    EXPECT_EQ(spawner->SpawnedCount(), 0);
    // Samples fall at 1.5, 2.5, 3.5, 4.5 and 5.5 s. The third object fills the quota, so the last
    // two samples must not rise.
    for (int expected : {1, 2, 3, 3, 3}) {
        Steps(1.0f);
        EXPECT_EQ(spawner->SpawnedCount(), expected);
    }
    EXPECT_EQ(spawnedEvents, 3);
    for (auto& ref : spawner->GetSpawnedObjects()) {
        const Bot* b = ref.Get();
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->gameObject().activeInHierarchy());
        EXPECT_EQ(b->spawner, spawner);
        EXPECT_GE(HorizontalDistanceToDeer(b), 5.0f);
        EXPECT_LE(HorizontalDistanceToDeer(b), 20.0f);
        EXPECT_NEAR(b->transform().position().y, 0, 1e-3f) << "on the ground the ray found";
    }
}

TEST_F(WorldSpawner, DisabledPlacesNothingAndEnablingAgainRunsOnePairOfLoops) {
    spawner->SetEnabled(false);
    Steps(3.5f);
    EXPECT_EQ(spawner->SpawnedCount(), 0);
    spawner->SetEnabled(true);
    Steps(2.5f);
    // If the loops from before the switch-off were still running, two objects would come each
    // period and the count would have reached the quota of 3.
    EXPECT_EQ(spawner->SpawnedCount(), 2) << "one object a period, not one per enable";
}

TEST_F(WorldSpawner, HandsFarObjectsBackOnePerPeriodFirstListedFirst) {
    Steps(3.5f);
    ASSERT_EQ(spawner->SpawnedCount(), 3);
    spawner->maxObjectCount = 0;  // nothing new while we watch them go
    std::vector<Bot*> order;
    // The pointers are copied first because the spawner's own list shrinks as objects go back, and
    // the test needs the original order.
    for (auto& r : spawner->GetSpawnedObjects()) order.push_back(r.Get());
    // About 134 from the origin, so a plant up to 20 away from there is still well past the
    // destroy radius of 40.
    deer.root->transform().SetPosition({95, 0, 95});
    for (int left : {2, 1, 0}) {
        Steps(1.0f);
        EXPECT_EQ(spawner->SpawnedCount(), left);
        // Index 2 - left follows the original order: 0 when two remain, 1 when one remains, 2 when
        // none do.
        EXPECT_FALSE(order[size_t(2 - left)]->gameObject().activeSelf()) << "back in the pool";
    }
}

TEST_F(WorldSpawner, AnObjectExactlyAtTheDestroyRadiusStays) {
    spawner->maxObjectCount = 0;
    struct Case {
        float distance;
        bool kept;
    };
    // The two distances lie on either side of the limit and show that the comparison is strict: 40
    // stays, 40.05 goes.
    for (Case c : {Case{40.0f, true}, Case{40.05f, false}}) {
        auto* plant = Place<Eatable>("PlantFern", Vec3(c.distance, 0, 0), spawner);
        // A direct Spawn ignores the quota of 0, which only holds back the timed loop. That keeps
        // the loop from adding objects while the test still gets one to move.
        ASSERT_NE(spawner->Spawn("PlantFern"), nullptr);  // the listed one we move into place
        Bot* listed = spawner->GetSpawnedObjects().back().Get();
        listed->transform().SetPosition({c.distance, 0, 0});
        spawner->CheckFarObjects();
        EXPECT_EQ(listed->gameObject().activeSelf(), c.kept) << c.distance;
        // Empties the list between cases, whether or not the far check has already handed the
        // object back.
        spawner->ReturnInPullAllBots();
        pool->Release(&plant->gameObject());
    }
}

TEST_F(WorldSpawner, PlacesNothingWhereTheGroundIsNotAllowed) {
    spawner->allowToSpawnMask = Layers::Bit(Layers::Water);
    Steps(3.5f);
    EXPECT_EQ(spawner->SpawnedCount(), 0);
    // No allowed ground gives an empty optional, not some fallback position, so callers must test
    // it before use.
    EXPECT_FALSE(spawner->FindPositionForSpawn().has_value());
}

TEST_F(WorldSpawner, GivingEverythingBackEmptiesTheListAndThePlacedObjectsLeave) {
    Steps(3.5f);
    // The pointers stay usable after the hand-back because pooled objects are switched off, not
    // destroyed.
    std::vector<Bot*> placed;
    for (auto& r : spawner->GetSpawnedObjects()) placed.push_back(r.Get());
    spawner->ReturnInPullAllBots();
    EXPECT_EQ(spawner->SpawnedCount(), 0);
    for (Bot* b : placed) EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(WorldSpawner, AnUnknownNameIsLoggedAndTheSpawnerGoesOn) {
    engine::LogCapture log;
    spawner->botNames = {"NoSuchAnimal"};
    Steps(2.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ObjectPoolManager::kNotAcquiredMessage));
    spawner->botNames = {"PlantFern"};
    Steps(1.0f);
    // Failed attempts took up no quota, so the first good name is placed within the next period.
    EXPECT_EQ(spawner->SpawnedCount(), 1) << "the loops survived the failure";
}

TEST(WorldSpawnerSettings, BrokenRadiiAndPeriodAreReportedAndReplaced) {
    engine::Engine eng;
    engine::LogCapture log;
    BotController* s = nullptr;
    {
        engine::Engine::BuildScope scene(eng);  // scene data is in place before the spawner wakes
        s = eng.CreateGameObject("BadSpawner")->AddComponent<BotController>();
        s->spawnMinRadius = 50;
        s->spawnMaxRadius = 40;
        s->spawnTime = 0;
    }
    eng.Step(kDt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BadSpawner: spawnTime"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BadSpawner: needs 0 <= spawnMinRadius"));
    EXPECT_LT(s->spawnMinRadius, s->spawnMaxRadius);
    // The repair has to restore the whole order and not just swap the two given radii, since the
    // destroy radius must still lie outside the result.
    EXPECT_LT(s->spawnMaxRadius, s->spawnDestroyRadius);
    EXPECT_GT(s->spawnTime, 0);
}

TEST_F(WorldSpawner, TheMateSpawnerKeepsOneCandidateOnlyWhileThereIsNoConsort) {
    auto* mates = eng.CreateGameObject("MateSpawner")->AddComponent<LevelDependentSpawner>();
    eng.Step(kDt);
    EXPECT_EQ(mates->maxObjectCount, 1);
    EXPECT_EQ(mates->botNames, std::vector<std::string>{"Consort"});
    auto consort = std::make_shared<SkillData::CharacterSkills>("Mate", SkillData::CharType::Consort,
                                                                         SkillData::Gender::Female);
    data->skillData->characters.Add(consort);
    // No step lies between the change and the check, so the spawner must react to the list's event
    // at once and not on its next update.
    EXPECT_EQ(mates->maxObjectCount, 0);
    EXPECT_TRUE(mates->botNames.empty());
    data->skillData->characters.Remove(consort);
    EXPECT_EQ(mates->maxObjectCount, 1);
}

TEST_F(WorldSpawner, TheMateSpawnerSwitchedOffAndOnAgainStillFollowsTheFamily) {
    auto* mates = eng.CreateGameObject("MateSpawner")->AddComponent<LevelDependentSpawner>();
    eng.Step(kDt);
    auto consort = std::make_shared<SkillData::CharacterSkills>("Mate", SkillData::CharType::Consort,
                                                                SkillData::Gender::Female);
    mates->gameObject().SetActive(false);
    // The change falls in a gap where the spawner may not be listening, so on enabling it has to
    // look at the family afresh as well as listen again.
    data->skillData->characters.Add(consort);  // taken while the spawner is off
    mates->gameObject().SetActive(true);
    eng.Step(kDt);
    EXPECT_EQ(mates->maxObjectCount, 0);
    data->skillData->characters.Remove(consort);
    EXPECT_EQ(mates->maxObjectCount, 1);
    // A second subscription from the restart would handle each change twice; the listener count
    // reveals it even though the quota would look right.
    EXPECT_EQ(data->skillData->characters.Added.Count(), 1u) << "listening once";
}

TEST_F(WorldSpawner, BabiesNeverCountAndAreNeverHandedBackByTheFarCheck) {
    auto* family = eng.CreateGameObject("FamilySpawner")->AddComponent<LevelDependentSpawner>();
    eng.Step(kDt);
    family->maxObjectCount = 0;
    // Baby and plant come from the same template and stand close together, so the only difference
    // is the call that placed them: Spawn lists its object, while SpawnBaby leaves it out of both
    // the count and the far check.
    auto* baby = family->SpawnBaby({2, 0, 2}, "PlantFern");
    auto* counted = family->Spawn({3, 0, 3}, "PlantFern");
    ASSERT_NE(baby, nullptr);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(family->SpawnedCount(), 1);
    deer.root->transform().SetPosition({95, 0, 95});
    family->CheckFarObjects();
    EXPECT_TRUE(baby->activeSelf());
    EXPECT_FALSE(counted->activeSelf());
}
