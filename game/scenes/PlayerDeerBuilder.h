#pragma once
// Assembles the player's deer: locomotion controller, animator, input handler, player,
// body collider and the four attack triggers (head, both forelegs, antlers).
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Engine;
}

namespace Fernwick::Game {

struct PlayerDeerParts {
    engine::GameObject* root = nullptr;
    class Player* player = nullptr;
    class Animal* animal = nullptr;
    class AnimalInput* input = nullptr;
    class AttackTrigger* triggers[4] = {nullptr, nullptr, nullptr, nullptr};
};

// withStats adds the stat calculator that fills health, energy and attack from the saved
// progress; tests that set the stats themselves leave it out.
PlayerDeerParts BuildPlayerDeer(engine::Engine& engine, const engine::Vec3& position, float yawDegrees = 0,
                                bool withStats = true);

} // namespace Fernwick::Game
