/*
 * Checks how the deer's health, energy, attack, gaits and food chance are derived from purchased
 * upgrades, its own skill points and its family's attack points. The fixture builds a data root
 * and a deer whose starting values differ from the computed ones, so a skipped calculation shows.
 * The calculator runs on the first frame, on a forced upgrade, when a family member is added or
 * removed, or by a direct call. Each run also refills health and energy to their maximum.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/Animal.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/skills/PlayerUpgrades.h"
#include "game/skills/SkillData.h"
#include "game/skills/UpgradeController.h"
#include "game/skills/UpgradeData.h"
#include "tests/game/data/SaveTestSupport.h"
#include "tests/game/skills/SkillTestSupport.h"

using namespace Fernwick;
using Menu::Upgrades::PlayerUpgrades;
using Menu::Upgrades::UpgradeController;
using Menu::Upgrades::UpgradeData;
using Skills::SkillData;
using SkillTest::GivePoints;

namespace {

constexpr float kFrame = 1 / 60.f;

// A new game's data root with the shipped upgrade list, and the deer as the world builds it
// (its own life and attack until the calculator runs).
class PlayerStats : public ::testing::Test {
protected:
    void SetUp() override {
        root = Data::test::CreateDataRoot(eng);
        root->upgradeData = std::make_unique<UpgradeData>(UpgradeData::Default());
        deer = eng.CreateGameObject("Deer");
        deer->SetTag("Player");
        animal = deer->AddComponent<Game::Animal>();
        animal->life = 100;
        animal->attackStrength = 10;
        player = deer->AddComponent<Game::Player>();
        stats = deer->AddComponent<PlayerUpgrades>();
    }
    // Looks the record up on each call, so it stays right after a test reloads the save data.
    SkillData::CharacterSkills& Me() { return *root->skillData->GetPlayerStats(); }
    void SetLevel(const char* name, int level) { root->upgradeData->GetUpgradeByName(name)->SetCurrentUpgradeLevel(level); }

    // Declared before the engine, so the folder is removed only after the engine is gone.
    Data::test::TempDataDir dir;
    engine::Engine eng;
    Data::GameData* root = nullptr;
    engine::GameObject* deer = nullptr;
    Game::Animal* animal = nullptr;
    Game::Player* player = nullptr;
    PlayerUpgrades* stats = nullptr;
};

TEST_F(PlayerStats, NewDeerStartsFullWithTheBaseStats) {
    // Far below the maximum, so a full bar after the first frame proves the refill.
    player->energy = 3;
    int healthEvents = 0, energyEvents = 0;
    player->HealthChanged.AddCallback([&] { ++healthEvents; });
    player->EnergyChanged.AddCallback([&] { ++energyEvents; });
    eng.Step(kFrame);
    EXPECT_FLOAT_EQ(player->MaxEnergy(), 20);
    EXPECT_FLOAT_EQ(player->Energy(), 20);
    EXPECT_FLOAT_EQ(player->MaxHealth(), 20);
    EXPECT_FLOAT_EQ(player->Health(), 20);
    EXPECT_FLOAT_EQ(animal->attackStrength, 1);
    EXPECT_FLOAT_EQ(animal->walkSpeed.position, 0);
    EXPECT_FLOAT_EQ(animal->runSpeed.position, 0);
    EXPECT_FLOAT_EQ(stats->currentHunterChanceToGetMoreFood, 0.05f);
    // A lower bound only: the number of notifications in the first frame is not fixed.
    EXPECT_GE(healthEvents, 1);
    EXPECT_GE(energyEvents, 1);
}

TEST_F(PlayerStats, StatsComeFromUpgradesSkillPointsAndTheFamily) {
    struct Case {
        int life, power, runner, hunter;       // upgrade levels
        int lifePts, energyPts, attackPts;     // the player's skill points
        std::vector<int> babyAttack;           // attack points of each baby
        int consortAttack;                     // -1: no consort
        float health, energy, attack, gait, food;
    };
    // Health is 20, plus 2 per Life level, 5 per life point and 1 per family attack point: the
    // first row gives 20 + 4 + 15 + 4 = 43. Energy is 20 plus 5 per energy point. Attack is 1 plus
    // 0.4 per Power level and per attack point, so the last row gives 1.8. Gaits gain 0.1 per
    // Runner level and 0.2 per energy point; food chance is 0.05 plus 0.2 per Hunter level.
    const Case cases[] = {
        {2, 0, 0, 0, 3, 0, 0, {4}, -1, 43, 20, 1, 0, 0.05f},
        {0, 3, 0, 0, 0, 0, 2, {}, -1, 20, 20, 3, 0, 0.05f},
        {0, 0, 4, 2, 0, 2, 0, {}, -1, 20, 30, 1, 0.8f, 0.45f},
        {1, 1, 1, 1, 1, 1, 1, {1, 2}, 5, 35, 25, 1.8f, 0.3f, 0.25f},
    };
    for (const Case& c : cases) {
        Data::SaveData* save = root->saveData;
        // Drops the points and relatives of the previous case; it must come before the levels and
        // points are set.
        save->LoadDefault();
        SetLevel(UpgradeData::LIFE_UPGRADE_NAME, c.life);
        SetLevel(UpgradeData::POWER_UPGRADE_NAME, c.power);
        SetLevel(UpgradeData::RUNNER_UPGRADE_NAME, c.runner);
        SetLevel(UpgradeData::HUNTER_UPGRADE_NAME, c.hunter);
        GivePoints(Me(), SkillData::Skill::Life, c.lifePts);
        GivePoints(Me(), SkillData::Skill::Energy, c.energyPts);
        GivePoints(Me(), SkillData::Skill::Attack, c.attackPts);
        for (int a : c.babyAttack) {
            auto baby = std::make_shared<SkillData::CharacterSkills>("Baby", SkillData::CharType::Baby, SkillData::Gender::Female);
            GivePoints(*baby, SkillData::Skill::Attack, a);
            // AddRange raises no Added event, so this does not trigger a calculation.
            root->skillData->characters.AddRange(std::vector{baby});
        }
        if (c.consortAttack >= 0) {
            auto mate = std::make_shared<SkillData::CharacterSkills>("Mate", SkillData::CharType::Consort, SkillData::Gender::Female);
            GivePoints(*mate, SkillData::Skill::Attack, c.consortAttack);
            root->skillData->characters.AddRange(std::vector{mate});
        }
        // No frame runs in this test, so the calculator's references are wired by hand before the
        // direct call.
        stats->skillData = root->skillData.get();
        stats->upgrades = root->upgradeData.get();
        stats->player = player;
        stats->animal = animal;
        stats->CalculatePlayerStats();
        const std::string at = "health " + std::to_string(c.health);
        EXPECT_FLOAT_EQ(player->MaxHealth(), c.health) << at;
        EXPECT_FLOAT_EQ(player->Health(), c.health) << at;
        EXPECT_FLOAT_EQ(player->MaxEnergy(), c.energy) << at;
        EXPECT_FLOAT_EQ(player->Energy(), c.energy) << at;
        EXPECT_NEAR(animal->attackStrength, c.attack, 1e-5f) << at;
        EXPECT_NEAR(animal->walkSpeed.position, c.gait, 1e-5f) << at;
        EXPECT_NEAR(animal->trotSpeed.position, c.gait, 1e-5f) << at;
        EXPECT_NEAR(animal->runSpeed.position, c.gait, 1e-5f) << at;
        EXPECT_NEAR(stats->currentHunterChanceToGetMoreFood, c.food, 1e-5f) << at;
    }
}

TEST_F(PlayerStats, PurchaseOrSpentSkillPointHealsTheDeerToItsNewMaximum) {
    eng.Step(kFrame);
    player->SetHealth(3);
    player->SetEnergy(1);
    SetLevel(UpgradeData::LIFE_UPGRADE_NAME, 2);
    UpgradeController::ForceUpgrade();
    EXPECT_FLOAT_EQ(player->MaxHealth(), 24);
    EXPECT_FLOAT_EQ(player->Health(), 24);
    // Energy is refilled from 1 as well, although the purchase leaves its maximum at 20.
    EXPECT_FLOAT_EQ(player->Energy(), 20);
}

TEST_F(PlayerStats, NewFamilyMemberRecomputesAndADisabledCalculatorIgnoresPurchases) {
    eng.Step(kFrame);
    auto baby = std::make_shared<SkillData::CharacterSkills>("Baby", SkillData::CharType::Baby, SkillData::Gender::Male);
    // Points go in before the baby joins the list, because joining is what triggers the
    // calculation: 20 + 2 = 22.
    GivePoints(*baby, SkillData::Skill::Attack, 2);
    root->skillData->characters.Add(baby);
    EXPECT_FLOAT_EQ(player->MaxHealth(), 22);
    root->skillData->characters.Remove(baby);
    EXPECT_FLOAT_EQ(player->MaxHealth(), 20);

    stats->SetEnabled(false);
    SetLevel(UpgradeData::LIFE_UPGRADE_NAME, 5);
    UpgradeController::ForceUpgrade();
    EXPECT_FLOAT_EQ(player->MaxHealth(), 20);
    stats->SetEnabled(true);
    // Five Life levels give 20 + 5 * 2 = 30. The purchase is announced again because the first
    // announcement came while the calculator was disabled.
    UpgradeController::ForceUpgrade();
    EXPECT_FLOAT_EQ(player->MaxHealth(), 30) << "listens again once re-enabled";
}

TEST_F(PlayerStats, NoPlayerRecordLeavesTheDeerAsItWas) {
    // Done before the first frame, so the calculator finds no player record when it starts and
    // must keep the fixture's life and attack.
    root->skillData->ReplaceCharacters({});
    eng.Step(kFrame);
    EXPECT_FLOAT_EQ(animal->life, 100);
    EXPECT_FLOAT_EQ(animal->attackStrength, 10);
}

} // namespace
