#pragma once
// A family member's body in the world (the mate or a baby): its health and bite, and for now
// a plain follow of the deer through the locomotion controller's navigation steering.
#include "engine/core/Component.h"
#include "game/core/IDamagable.h"

namespace Fernwick::Family {

class ConsortFamily : public engine::Component, public Game::IDamagable {
public:
    enum class State { Follow = 0, Attack = 1, Dead = 2, No = 3 };

    float maxHealth = 10;
    float health = 10;
    float damage = 1;  // per bite
    float attackRangeDist = 3.8f;
    State currentState = State::No;

    // Points the steering at the player's deer.
    void FollowPlayer();

    void GetHit(Game::IDamagable* damager, float damage) override;
    engine::Transform& Position() override;
    bool IsDead() const override { return health <= 0; }

    void Start() override;
};

} // namespace Fernwick::Family
