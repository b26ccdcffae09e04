/*
 * Works out the deer's stats from upgrades, skill points, family and home bonuses and writes them
 * to Player and Animal. Start finds the data, subscribes and calculates once; after that each
 * purchase or change in the list of characters runs the calculation again. Each run begins from
 * the start values, not from the last result, so repeating it adds nothing twice, though it does
 * refill energy and health.
 */
#include "game/skills/PlayerUpgrades.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/Animal.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/home/HomeData.h"
#include "game/skills/SkillData.h"
#include "game/skills/UpgradeController.h"
#include "game/skills/UpgradeData.h"

namespace Fernwick::Menu::Upgrades {

using Skills::SkillData;

// The cast goes by number, so HomeBonus and ImprovementType must keep matching values. Without
// home data the bonus is 0.
int32_t PlayerUpgrades::HomeValueBonus(HomeBonus type) const {
    return homeData ? homeData->GetAllValueBonusesOfImprovement(static_cast<Data::Home::ImprovementType>(type)) : 0;
}

void PlayerUpgrades::Start() {
    player = GetComponent<Game::Player>();
    animal = GetComponent<Game::Animal>();
    // Must be read before the first calculation, which overwrites this same field; read later, it
    // would already contain the home bonus.
    if (animal) swimInitialAnimSpeed = animal->swimSpeed.animator;
    if (auto* root = Data::GameData::Instance()) {
        upgrades = root->upgradeData.get();
        skillData = root->skillData.get();
        homeData = root->homeData.get();
    } else {
        engine::Log::Error("PlayerUpgrades: no data root; the deer keeps the stats it was built with");
    }
    Subscribe();
    CalculatePlayerStats();
}

// After the first start only: a deer switched off and on again keeps following purchases.
void PlayerUpgrades::OnEnable() {
    if (started()) Subscribe();
}

void PlayerUpgrades::OnDisable() { Unsubscribe(); }

// Drops the old subscriptions first, so a second call cannot leave two handlers running for one
// event.
void PlayerUpgrades::Subscribe() {
    Unsubscribe();
    onUpgraded_ = UpgradeController::Upgraded.Subscribe([this] { CalculatePlayerStats(); });
    // The family's attack points count towards the deer's life, so a character joining or leaving
    // changes the stats.
    if (skillData) {
        onCharacterAdded_ = skillData->characters.Added.Subscribe([this] { CalculatePlayerStats(); });
        onCharacterRemoved_ = skillData->characters.Removed.Subscribe([this] { CalculatePlayerStats(); });
    }
}

void PlayerUpgrades::Unsubscribe() {
    onUpgraded_.Reset();
    onCharacterAdded_.Reset();
    onCharacterRemoved_.Reset();
}

void PlayerUpgrades::CalculatePlayerStats() {
    if (!skillData) return;
    SkillData::CharacterPtr p = skillData->GetPlayerStats();
    if (!p) return;
    if (!player || !animal) {
        // The calculation runs on every purchase, so the error is logged only the first time.
        if (!reportedNoPlayer_)
            engine::Log::Error("PlayerUpgrades on \"" + gameObject().name() +
                               "\" needs a Player and an Animal on its object; stats not applied");
        reportedNoPlayer_ = true;
        return;
    }
    // Without upgrade data every upgrade counts as level 0.
    auto level = [this](const char* upgradeName) {
        return static_cast<float>(upgrades ? upgrades->LevelOf(upgradeName) : 0);
    };
    auto home = [this](HomeBonus type) { return static_cast<float>(HomeValueBonus(type)); };

    // With 3 energy points and a home bonus of 4 this gives 15 + 20 + 4 = 39.
    player->maxEnergy = 5.0f * static_cast<float>(p->EnergySkillPoints()) + 20.0f + home(HomeBonus::Energy);
    player->SetEnergy(player->maxEnergy);

    int32_t babies = 0, consorts = 0;
    for (const auto& c : skillData->characters) {
        if (!c) continue;
        if (c->charType == SkillData::CharType::Baby) babies += c->AttackSkillPoints();
        if (c->charType == SkillData::CharType::Consort) consorts += c->AttackSkillPoints();
    }

    // Life upgrade 3, 2 life points and a consort with 4 attack points add 6 + 10 + 4 = 20 to
    // startLife.
    const float life = startLife + 2.0f * level(UpgradeData::LIFE_UPGRADE_NAME) +
                       5.0f * static_cast<float>(p->LifeSkillPoints()) + static_cast<float>(babies) +
                       static_cast<float>(consorts) + home(HomeBonus::Life);
    player->SetMaxHealth(life);  // also the controller's life
    // Follows the new maximum, so the deer is healed to it.
    player->SetHealth(player->MaxHealth());

    currentHunterChanceToGetMoreFood = startHunterChanceToGetMoreFood + 0.2f * level(UpgradeData::HUNTER_UPGRADE_NAME);

    animal->attackStrength = startAttackStrength + 0.4f * level(UpgradeData::POWER_UPGRADE_NAME) +
                             0.4f * static_cast<float>(p->AttackSkillPoints()) + 0.2f * home(HomeBonus::Attack);

    // One bonus for all three gaits. Runner level 3, home bonus 1 and 2 energy points give 0.3 +
    // 0.2 + 0.4 = 0.9. Energy points thus raise both energy and speed.
    const float gait = 0.1f * level(UpgradeData::RUNNER_UPGRADE_NAME) + 0.2f * home(HomeBonus::Speed) +
                       0.2f * static_cast<float>(p->EnergySkillPoints());
    animal->walkSpeed.position = gait;
    animal->trotSpeed.position = gait;
    animal->runSpeed.position = gait;

    // Adds to the value saved in Start, so the bonus does not pile up over repeated runs.
    animal->swimSpeed.animator = swimInitialAnimSpeed + 0.04f * home(HomeBonus::Swim);
}

} // namespace Fernwick::Menu::Upgrades
