#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Fernwick::Game {

// Turns a visible marker to face the map camera with the deer's heading, every half second of
// game time while the game runs.
class MapObjectRotation : public engine::Component {
public:
    static constexpr float PERIOD = 0.5f;
    static engine::Quat OpenRotation() { return engine::math::Euler(-90, -180, 0); }

    engine::Transform* player = nullptr;
    engine::RoutineHandle followCr;

    void Turn();
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnDisable() override;

private:
    engine::Routine FollowLoop();
};

} // namespace Fernwick::Game
