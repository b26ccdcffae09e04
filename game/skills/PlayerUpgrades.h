#pragma once
// The deer's stat calculator: turns upgrade levels, the player's skill points, the family's
// attack points and the home improvements into maximum health and energy, attack strength,
// gait and swim speeds and the extra-food chance, and fills health and energy each time.
// Recomputes on UpgradeController::Upgraded and when a family member joins or leaves.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Fernwick::Game {
class Animal;
class Player;
}
namespace Fernwick::Skills {
class SkillData;
}
namespace Fernwick::Data::Home {
class HomeData;
}

namespace Fernwick::Menu::Upgrades {

class UpgradeData;

class PlayerUpgrades : public engine::Component {
public:
    // Kinds of home bonus, in the home improvements' type order.
    enum class HomeBonus : int32_t { Speed = 0, Attack = 1, Swim = 2, Energy = 3, Life = 4 };

    // Construction defaults; scene data may override. startSpeed, startJetpackTime and
    // scoreMultiplier take part in no calculation.
    float startSpeed = 3;
    float startLife = 20;
    float startJetpackTime = 15;
    float scoreMultiplier = 1;
    float startAttackStrength = 1;
    float startHunterChanceToGetMoreFood = 0.05f;

    // Read by the food buttons.
    float currentHunterChanceToGetMoreFood = 0;

    Game::Animal* animal = nullptr;
    UpgradeData* upgrades = nullptr;
    Skills::SkillData* skillData = nullptr;
    Data::Home::HomeData* homeData = nullptr;
    Game::Player* player = nullptr;
    // The swim gait's animation speed at start; the swim bonus is added to it.
    float swimInitialAnimSpeed = 1;

    Skills::SkillData* SkillData() const { return skillData; }

    // Also called by a home improvement purchase.
    void CalculatePlayerStats();

    // The bought home improvements' summed bonus of a kind.
    int32_t HomeValueBonus(HomeBonus type) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();

    engine::Subscription onUpgraded_;
    engine::Subscription onCharacterAdded_;
    engine::Subscription onCharacterRemoved_;
    bool reportedNoPlayer_ = false;
};

} // namespace Fernwick::Menu::Upgrades
