#pragma once
// Whatever smashes props: on contact with anything tagged "Destructible" it strikes the prop
// (a Destructible takes the hit its own way); a tagged object without one is pushed and gives
// 3 points on every contact, and loses its physics body 3 s later. Sits beside a trigger.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class Rigidbody;
}

namespace Fernwick::Game {

class Destroyer : public engine::Component {
public:
    static constexpr const char* interractionTag = "Destructible";
    static constexpr float BODY_MASS = 50;
    static constexpr float BODY_SECONDS = 3;
    static constexpr int SCORE = 3;
    static inline const std::array<std::string, 4> Sounds{"hit1", "hit2", "hit3", "hit4"};

    // The impulse given to a prop (N·s, scene data).
    float explosionForce = 300;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine RemoveBody(engine::WeakRef<engine::Rigidbody> body);
};

} // namespace Fernwick::Game
