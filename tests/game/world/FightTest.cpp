#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "game/core/Animal.h"
#include "game/core/AttackTrigger.h"
#include "game/scenes/WorldContentSetup.h"
#include "tests/game/world/WorldTestSupport.h"

using namespace Fernwick::Game;
using Fernwick::Game::test::kDt;
using engine::Vec3;

namespace {

// The game's own species, with the real deer and animal builders.
struct Fight : test::World {
    void Use(bool bake) {
        content = LoadedWorldContent();
        Build(bake);
    }
    void TearDown() override { engine::Input::ReleaseAll(); }
    // The deer's values as the stat calculator gives them for these upgrade levels.
    void DeerStats(int powerLevel, int lifeLevel) {
        deer.animal->attackStrength = 1 + 0.4f * float(powerLevel);
        deer.player->SetMaxHealth(20 + 2 * float(lifeLevel));
    }
    bool Biting() { return deer.animal->CurrentAnimState().IsTag(deer.animal->attackTag); }
    void Bite() {
        eng.StepUntil([&] { return !Biting(); }, 120, kDt);
        engine::Input::PressButton("Fire1");
        eng.Step(kDt);
        engine::Input::ReleaseButton("Fire1");
        Steps(1.0f);
    }
};

} // namespace

TEST_F(Fight, ABiteReachesEverySpeciesFromWhereItBites) {
    Use(false);
    ASSERT_FALSE(content.species.empty());
    for (const SpeciesDef& s : content.species) {
        SCOPED_TRACE(s.name);
        // Just inside the range it bites from, straight ahead and a little to the side. A
        // coward's range is its flight radius instead: the deer has to come as close as to a fox.
        const float biteRange = s.kind == "coward" ? 2.0f : s.attackRangeDist;
        for (Vec3 dir : {Vec3(0, 0, 1), engine::math::Normalized(Vec3(0.3f, 0, 1))}) {
            auto* bot = Place<AnimalBot>(s.name, dir * (biteRange * 0.98f), animals);
            ASSERT_NE(bot, nullptr);
            eng.Step(kDt);
            const float before = bot->CurrHealth();
            Bite();
            EXPECT_LT(bot->CurrHealth(), before) << "at " << biteRange * 0.98f << " m";
            pool->Release(&bot->gameObject());
            eng.Step(kDt);
        }
        // Close up the bite still lands.
        auto* near = Place<AnimalBot>(s.name, Vec3(0, 0, 0.9f + s.bodyRadius), animals);
        eng.Step(kDt);
        const float before = near->CurrHealth();
        Bite();
        EXPECT_LT(near->CurrHealth(), before) << "touching the deer";
        pool->Release(&near->gameObject());
        eng.Step(kDt);
    }
}

TEST_F(Fight, ABiteMissesAnAnimalBehindTheDeer) {
    Use(false);
    auto* bot = Place<AnimalBot>("Fox", Vec3(0, 0, -2), animals);
    eng.Step(kDt);
    Bite();
    EXPECT_FLOAT_EQ(bot->CurrHealth(), bot->MaxHealth());
}

// Holding the bite while the animal comes in and fights back.
struct FightCase {
    const char* species;
    int powerLevel, lifeLevel;
};

class FightToTheEnd : public Fight, public ::testing::WithParamInterface<FightCase> {};

TEST_P(FightToTheEnd, TheDeerWinsHoldingTheBite) {
    Use(true);
    const FightCase c = GetParam();
    DeerStats(c.powerLevel, c.lifeLevel);
    auto* bot = Place<AnimalBot>(c.species, Vec3(0, 0, 10), animals);
    ASSERT_NE(bot, nullptr);
    engine::Input::PressButton("Fire1");
    bool over = eng.StepUntil([&] { return bot->IsDead() || deer.player->IsDead(); }, 60 * 60, kDt);
    ASSERT_TRUE(over) << "the fight ended within a minute";
    EXPECT_TRUE(bot->IsDead());
    EXPECT_FALSE(deer.player->IsDead());
    EXPECT_GT(deer.player->Health(), deer.player->MaxHealth() * 0.4f) << "with health to spare";
}

INSTANTIATE_TEST_SUITE_P(FreshAndUpgraded, FightToTheEnd,
                         ::testing::Values(FightCase{"Fox", 0, 0}, FightCase{"Wolf", 0, 0}, FightCase{"Wolf", 2, 2},
                                           FightCase{"Boar", 3, 3}),
                         [](const auto& info) {
                             return std::string(info.param.species) + "AtPower" +
                                    std::to_string(info.param.powerLevel);
                         });
