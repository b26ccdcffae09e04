// How the scripted player reads each temperament: who is a threat and who is worth a chase.
#include <gtest/gtest.h>

#include "game/autoplay/AutoplayHunt.h"
#include "game/world/Destructible.h"
#include "tests/game/world/WorldTestSupport.h"

using namespace Fernwick::Game;
using engine::Vec3;

namespace {

// Copies the wolf's definition and swaps only the name and the kind, so where two species in these
// tests are judged differently, the temperament string or the name is the cause and not a
// difference in stats.
SpeciesDef Kind(const char* name, const char* kind) {
    SpeciesDef s = test::TestWolf();
    s.name = name;
    s.kind = kind;
    return s;
}

struct Hunt : test::World {
    void SetUp() override {
        content.species = {test::TestWolf(), Kind("TestHare", "coward"), Kind("TestElk", "peaceful")};
        Build(false);
    }
};

} // namespace

TEST_F(Hunt, OnlyRealAttackersCountAsThreatsAndCalmPeacefulAnimalsAreLeftAlone) {
    struct Case {
        const char* species;
        bool hurt;
        float distance;
        bool attacker;
        bool worthHunting;
    };
    const Case cases[] = {
        {"TestWolf", false, 10, true, true},
        {"TestHare", false, 10, false, true},
        {"TestHare", true, 10, false, true},
        {"TestHare", true, 40, false, false},  // a fleeing hare that far is not caught
        {"TestElk", false, 10, false, false},
        {"TestElk", true, 10, true, true},
    };
    // Each case places one animal, judges it and gives it back to the pool, so no earlier animal
    // is left standing when the next is placed.
    for (const Case& c : cases) {
        auto* bot = Place<AnimalBot>(c.species, Vec3(0, 0, c.distance), animals);
        eng.Step(test::kDt);
        // The player is made the enemy in all the cases, hurt or not. The unhurt hare and elk must
        // still not count as attackers, so having an enemy is not enough.
        bot->SetEnemy(deer.player);
        if (c.hurt) bot->GetHit(deer.player, 1);
        EXPECT_EQ(AutoplayHunt::IsAttacker(*bot), c.attacker) << c.species << " hurt " << c.hurt;
        EXPECT_EQ(AutoplayHunt::WorthHunting(*bot, c.distance, false), c.worthHunting)
            << c.species << " hurt " << c.hurt << " at " << c.distance;
        pool->Release(&bot->gameObject());
    }
    // Unhurt and at 10 m, like the elk refused in the table. Only the last argument differs, and
    // it alone must turn the answer round.
    auto* elk = Place<AnimalBot>("TestElk", Vec3(0, 0, 10), animals);
    EXPECT_TRUE(AutoplayHunt::WorthHunting(*elk, 10, true)) << "a kill quest that wants it";
}

TEST_F(Hunt, APropIsAimedAtUntilItHasBeenKnocked) {
    auto* prop = eng.CreateGameObject("Prop");
    prop->transform().SetPosition({5, 0, 0});
    auto* d = prop->AddComponent<Destructible>();
    Vec3 at;
    ASSERT_TRUE(AutoplayHunt::PropTarget(Vec3(0), 15, at));
    EXPECT_FLOAT_EQ(at.x, 5);
    // From x = -20 the prop at x = 5 is 25 away, beyond the reach of 15.
    EXPECT_FALSE(AutoplayHunt::PropTarget(Vec3(-20, 0, 0), 15, at)) << "out of range";
    d->destroyed = true;
    EXPECT_FALSE(AutoplayHunt::PropTarget(Vec3(0), 15, at));
}
