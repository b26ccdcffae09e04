#pragma once
// A family member's body in the world (the mate or a baby): its health and bite, and for now
// a plain follow of the deer through the locomotion controller's navigation steering, with a
// jump back behind the deer when it is left far behind (across water, for instance).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/IDamagable.h"

namespace Fernwick::Family {

class ConsortFamily : public engine::Component, public Game::IDamagable {
public:
    enum class State { Follow = 0, Attack = 1, Dead = 2, No = 3 };

    float maxHealth = 10;
    float health = 10;
    float damage = 1;  // per bite
    float attackRangeDist = 3.8f;
    static constexpr float CATCH_UP_PERIOD = 10;     // scaled seconds between checks
    static constexpr float CATCH_UP_DISTANCE = 120;  // m
    State currentState = State::No;

    // Points the steering at the player's deer.
    void FollowPlayer();

    void GetHit(Game::IDamagable* damager, float damage) override;
    engine::Transform& Position() override;
    bool IsDead() const override { return health <= 0; }

    void Start() override;
    void OnEnable() override;

private:
    engine::Routine CatchUp();
};

} // namespace Fernwick::Family
