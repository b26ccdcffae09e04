#pragma once
// A food plant placed by a spawner. While the deer stands in its trigger it is food; eating
// it plays the deer's eating action and hands the plant back once the action has begun.
#include "engine/core/Routine.h"
#include "game/world/Bot.h"
#include "game/world/IEatable.h"

namespace engine {
class Collider;
}

namespace Fernwick::Game {

class Animal;

class Eatable : public Bot, public IEatable {
public:
    static constexpr const char* TAG = "Player";
    // The locomotion controller's eating action.
    static constexpr int EAT_ACTION = 2;

    void Eaten() override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    engine::Routine PlayEating(Animal* controller);
    void ReturnToSpawner();
};

} // namespace Fernwick::Game
