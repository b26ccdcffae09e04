#pragma once
// A prop the deer can knock over: a hit gives it a physics body (mass 50) and a push away
// from the striker, plays a knock and, on its first hit only, gives 5 points and shows the
// hit effect. Each hit's settle routine removes the body again after 5 s, so the prop rests
// where it landed; the next hit adds a new one.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/IDamagable.h"

namespace engine {
class GameObject;
class Rigidbody;
}

namespace Fernwick::Game {

class Destructible : public engine::Component, public IDamagable {
public:
    static constexpr float BODY_MASS = 50;
    static constexpr float SETTLE_SECONDS = 5;
    static constexpr float HIT_FORCE = 300;
    static constexpr int SCORE = 5;
    static inline const std::array<std::string, 4> Sounds{"hit1", "hit2", "hit3", "hit4"};

    // Pool entry of the effect shown on the first hit; empty for none.
    std::string fxName;
    // The physics body while the prop is physical.
    engine::WeakRef<engine::Rigidbody> rb;
    bool destroyed = false;

    // Struck from destroyerPosition with an impulse of force (N·s).
    void Interract(const engine::Vec3& destroyerPosition, float force);

    // Damage is not used: any hit knocks the prop with HIT_FORCE.
    void GetHit(IDamagable* damager, float damage) override;
    engine::Transform& Position() override { return transform(); }
    // Always: family followers never attack a prop.
    bool IsDead() const override { return true; }

private:
    engine::GameObject* AcquireEffect();
    engine::Routine Settle(float time, engine::WeakRef<engine::GameObject> effect);
};

} // namespace Fernwick::Game
