#pragma once
// The rigid-body character's strike zone: a trigger that keeps what can be hit in reach, in
// the order it came (an object entering twice is listed twice).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
}

namespace Fernwick::Game {

class IDamagable;

class CharacterDamager : public engine::Component {
public:
    engine::Transform* character = nullptr;  // the owner, never a target of its own strikes
    std::vector<IDamagable*> damagables;
    IDamagable* enterDamagableCache = nullptr;
    IDamagable* exitDamagableCache = nullptr;
    float weaponMultiplierDamage = 1;

    // Hits the first living target in reach; when every one is dead they are all dropped.
    void Attack(IDamagable* damager, float damage);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Beside each listed target, whether its component still exists: a target destroyed in
    // reach leaves the list before the next strike instead of being called through.
    struct Life {
        engine::WeakRef<engine::Component> component;
        bool tracked = false;  // false: listed from outside, taken as alive
    };
    std::vector<Life> alive_;
    void DropDestroyed();
};

} // namespace Fernwick::Game
