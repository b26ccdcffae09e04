#pragma once
// A family member's body in the world (the mate or a baby): it follows the deer by the
// locomotion controller's navigation steering, joins the deer's fights — on whatever the deer
// bites and whatever bites the deer — and is brought back when it falls far behind or drifts
// off swimming.
//
// Lifecycle: Start (once: parts, the deer, its triggers, Follow, the catch-up routine),
// OnEnable after that (listens again), OnDisable (stops listening and every routine).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/DeerAttackListener.h"
#include "game/core/IDamagable.h"

namespace engine {
class NavMeshAgent;
class Transform;
}
namespace Fernwick::Game {
class Animal;
class AnimalAIControl;
class AttackTrigger;
}

namespace Fernwick::Family {

class ConsortFamily : public engine::Component, public Game::IDamagable {
public:
    enum class State { Follow = 0, Attack = 1, Dead = 2, No = 3 };

    static constexpr float ATTACK_PERIOD = 1;          // scaled seconds between attack steps
    static constexpr float ATTACK_STOPPING_DISTANCE = 3; // m from the enemy while closing in
    static constexpr float CATCH_UP_PERIOD = 10;       // scaled seconds between checks
    static constexpr float CATCH_UP_DISTANCE = 120;    // m
    // Swimming off the mesh: after this long, more than SWIM_NEAR from the deer, the member
    // swims toward it by itself at SWIM_SPEED.
    static constexpr float SWIM_WAIT = 2;   // s
    static constexpr float SWIM_NEAR = 5;   // m
    static constexpr float SWIM_SPEED = 1;  // m/s
    // Share of the way the swimmer turns toward its aim per 1/60 s.
    static constexpr float SWIM_TURN = 0.01f;
    // A following member this near the deer (centre to centre, on the ground plane) stands in
    // its body: it walks out to ROOM_DISTANCE before it follows again.
    static constexpr float CROWDING_DISTANCE = 1.6f;  // m
    static constexpr float ROOM_DISTANCE = 3.0f;      // m

    float maxHealth = 10;
    float health = 10;
    float damage = 1;  // per bite
    float attackRangeDist = 3.8f;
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
    engine::RoutineHandle attackEnemyCoroutine;
    float attackRangeSqrDist = 3.8f * 3.8f;
    float stoppingDisst = 0;   // the agent's own, found at set-up
    float timerSwimKostil = 0; // s swimming off the mesh
    bool makingRoom = false;   // walking out of the deer's way
    float roomUntil = 0;       // game time it gives up trying

    // Points the steering at the player's deer.
    void FollowPlayer();
    void SetState(State state);
    // The deer bit something, or something bit the deer: that is the member's enemy now.
    // Nothing for the deer itself or a family member.
    void FindEnemy(Game::IDamagable* attacked);

    void GetHit(Game::IDamagable* damager, float damage) override;
    engine::Transform& Position() override;
    bool IsDead() const override { return health <= 0; }
    bool IsFamilyMember() const override { return true; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen();
    engine::Routine AttackEnemy();
    engine::Routine CatchUp();
    void CatchUpNow();
    void SwimRescue(float dt);
    void MakeRoom();

    Game::EnemyHold enemyHold_;
    Game::DeerAttackListener deerAttacks_;
    engine::Subscription deerHit_;
};

} // namespace Fernwick::Family
