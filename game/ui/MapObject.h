#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Fernwick::Game {

// Keeps a map marker 55 units above its target, turned to the target's heading; once a second
// of real time, so it also moves while the game is paused.
class MapObject : public engine::Component {
public:
    static constexpr float HEIGHT = 55;
    static constexpr float PERIOD = 1;

    engine::Transform* target = nullptr;

    // Follows this transform; the marker stops following when its object is destroyed.
    void SetTarget(engine::Transform* newTarget);
    void Follow();
    void Start() override;

private:
    engine::Routine FollowLoop();
    // Watches the target's object: a quest item is destroyed between two follows.
    engine::WeakRef<engine::GameObject> targetObject_;
    engine::Transform* followed_ = nullptr;
};

} // namespace Fernwick::Game
