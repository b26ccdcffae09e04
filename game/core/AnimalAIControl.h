#pragma once
// The locomotion controller's steering by navigation: SetTarget makes the animal walk to a
// transform along the walkable mesh, following it when it moves. The agent moves the body;
// the controller animates it at the agent's speed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
class Transform;
}

namespace Fernwick::Game {

class Animal;

class AnimalAIControl : public engine::Component {
public:
    engine::NavMeshAgent* agent = nullptr;
    Animal* animal = nullptr;
    // A new path is asked for when the target has moved this far (metres).
    float repathDistance = 0.75f;

    void SetTarget(engine::Transform* target);
    engine::Transform* target() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::WeakRef<engine::GameObject> target_;
    engine::Vec3 lastGoal_{1e9f};
};

} // namespace Fernwick::Game
