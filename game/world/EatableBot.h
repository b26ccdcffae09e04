#pragma once
// The trigger around an animal's body that makes the body food once the animal is dead and
// the deer stands in it. Sits on a child of the animal, beside a trigger collider.
#include "engine/core/Component.h"
#include "game/world/IEatable.h"

namespace engine {
class Collider;
}

namespace Fernwick::Game {

class AnimalBot;
class AnimalBotBase;

class EatableBot : public engine::Component, public IEatable {
public:
    static constexpr const char* TAG = "Player";

    // The animal this body belongs to; exactly one is expected to be set (scene data).
    AnimalBot* anBot = nullptr;
    AnimalBotBase* cowBot = nullptr;  // the coward temperament
    AnimalBotBase* peBot = nullptr;   // the peaceful temperament

    bool dead = false;
    bool playerInTrigger = false;

    // The animal has died: the body is food from now on.
    void Dead();
    // Forwards to the animal, which is handed back to its spawner at once.
    void Eaten() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace Fernwick::Game
