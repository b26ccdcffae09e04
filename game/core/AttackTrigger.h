#pragma once
// A hit zone on the deer's body: while the locomotion controller has it switched on, whatever
// damagable thing enters it is hit with the deer's attack strength.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace Fernwick::Game {

class Player;
class IDamagable;

class AttackTrigger : public engine::Component {
public:
    int index = 1;
    float damageMultiplier = 1;
    float PushForce = 0;
    Player* player = nullptr;
    IDamagable* enemy = nullptr;
    engine::Event<IDamagable*> EnemyAttacked;
    bool debug = false;
    engine::Color DebugColor{1, 0, 0, 0.5f};

    engine::Collider* Collider();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Collider* collider_ = nullptr;
};

} // namespace Fernwick::Game
