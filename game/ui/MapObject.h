#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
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

    void Follow();
    void Start() override;

private:
    engine::Routine FollowLoop();
    // A target is given while alive; its object's life is kept so a target destroyed before
    // the next assignment (a finished quest's content) is never read.
    engine::Transform* followed_ = nullptr;
    engine::WeakRef<engine::GameObject> followedLife_;
};

} // namespace Fernwick::Game
