#pragma once
// The rigid-body character: a boar the player steers directly under physics, with its strike
// zone ahead of the snout and ground probes under the hooves.
#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}

namespace Fernwick::Game {

class Character;
class CharacterDamager;
class CharacterStats;
class ChracterAnimator;
class PlayerInput;

struct RigidCharacterParts {
    engine::GameObject* root = nullptr;
    Character* character = nullptr;
    CharacterStats* stats = nullptr;
    CharacterDamager* damager = nullptr;
    ChracterAnimator* animator = nullptr;
    PlayerInput* input = nullptr;
};

// `withInput`: steered by the virtual stick and buttons (off in tests that steer by hand).
RigidCharacterParts BuildRigidCharacter(engine::Engine& eng, const engine::Vec3& position, bool withInput = true);

} // namespace Fernwick::Game
