#pragma once
// A practice target: takes bites, counts them, falls when its health is gone and stands up
// again a few seconds later.
#include "engine/core/Component.h"
#include "game/core/IDamagable.h"

namespace Fernwick::Game {

class BiteDummy : public engine::Component, public IDamagable {
public:
    float maxHealth = 30;
    float health = 30;
    int hits = 0;
    float standUpAfter = 3;  // seconds

    void GetHit(IDamagable* damager, float damage) override;
    engine::Transform& Position() override { return transform(); }
    bool IsDead() const override { return health <= 0; }

private:
    engine::Routine StandUp();
};

} // namespace Fernwick::Game
