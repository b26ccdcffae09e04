#pragma once
// A companion animal for a quest: follows the deer, attacks whatever the deer attacks, and
// is brought back behind the deer when it falls far behind.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/DeerAttackListener.h"
#include "game/core/IDamagable.h"

namespace engine {
class NavMeshAgent;
class Transform;
class GameObject;
}
namespace Fernwick::Game {
class Animal;
class AnimalAIControl;
class AttackTrigger;
}

namespace Fernwick::Data::Levels {

class QuestBotFollower : public engine::Component, public Game::IDamagable {
public:
    enum class State { Follow = 0, Attack = 1, Dead = 2, No = 3 };

    static constexpr float ATTACK_PERIOD = 1;       // scaled seconds between bites
    static constexpr float CATCH_UP_PERIOD = 10;    // scaled seconds between distance checks
    static constexpr float CATCH_UP_DISTANCE = 120; // metres

    float maxHealth = 10;
    float health = 10;
    float damage = 1;
    float attackRangeDist = 4;
    Game::AnimalAIControl* aiControl = nullptr;
    engine::Transform* playerTransform = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    Game::Animal* animal = nullptr;
    Game::AttackTrigger* playerAttackTrigger1 = nullptr;
    Game::AttackTrigger* playerAttackTrigger2 = nullptr;
    Game::AttackTrigger* playerAttackTrigger3 = nullptr;
    Game::AttackTrigger* playerAttackTrigger4 = nullptr;  // may be absent
    State currentState = State::No;
    Game::IDamagable* enemy = nullptr;
    float attackRangeSqrDist = 16;

    void SetState(State state);
    void FollowPlayer();
    // The deer attacked something.
    void FindEnemy(Game::IDamagable* attacked);
    void CatchUpCheck();

    void GetHit(Game::IDamagable* damager, float damage) override;
    engine::Transform& Position() override { return transform(); }
    bool IsDead() const override { return health <= 0; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Hears the deer's attacks and keeps catching up; undone by OnDisable.
    void Listen();
    engine::Routine AttackRoutine();
    engine::Routine CatchUp();
    void ReleaseAgent();

    engine::RoutineHandle attackRoutine_;
    Game::EnemyHold enemyHold_;
    Game::DeerAttackListener deerAttacks_;
};

} // namespace Fernwick::Data::Levels
