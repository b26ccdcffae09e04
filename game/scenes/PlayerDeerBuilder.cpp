#include "game/scenes/PlayerDeerBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Animal.h"
#include "game/core/AnimalInput.h"
#include "game/core/AttackTrigger.h"
#include "game/core/Layers.h"
#include "game/core/Player.h"
#include "game/skills/PlayerUpgrades.h"

namespace Fernwick::Game {

PlayerDeerParts BuildPlayerDeer(engine::Engine& eng, const engine::Vec3& position, float yawDegrees, bool withStats) {
    PlayerDeerParts parts;
    engine::Engine::BuildScope scope(eng);
    engine::GameObject* deer = eng.CreateGameObject("Deer");
    deer->SetTag("Player");
    deer->SetLayer(Layers::Player);
    deer->transform().SetPosition(position);
    deer->transform().SetRotation(engine::math::Euler(0, yawDegrees, 0));
    parts.root = deer;

    // Kinematic: the controller moves the transform; the body lets triggers see the deer.
    auto* body = deer->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->mass = 60;  // kg; felt only while a quest hands the body to the physics
    body->useGravity = false;
    auto* capsule = deer->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetRadius(0.45f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.95f, 0});

    deer->AddComponent<engine::Animator>(Animal::DefaultController());
    parts.animal = deer->AddComponent<Animal>();
    parts.animal->life = 100;
    parts.animal->attackStrength = 10;
    parts.animal->groundMask = Layers::GroundMask;
    parts.animal->obstacleMask = Layers::ObstacleMask;
    parts.player = deer->AddComponent<Player>();
    // The stat calculator fills health, energy, attack and speeds from upgrades and skills.
    if (withStats) deer->AddComponent<Menu::Upgrades::PlayerUpgrades>();
    parts.input = deer->AddComponent<AnimalInput>();
    parts.input->inputs = AnimalInput::DefaultRows();

    // The bite reaches low and far: a fox's body is under half a metre high, and animals
    // bite from up to their attack range, so the mouth's zone is a capsule along the
    // deer's facing from its chest to 2.7 m ahead, from the ground to 1.3 m.
    {
        engine::GameObject* t = eng.CreateGameObject("BiteTrigger", &deer->transform());
        t->SetLayer(Layers::Player);
        t->transform().SetLocalPosition({0, 0.65f, 1.55f});
        auto* zone = t->AddComponent<engine::CapsuleCollider>();
        zone->SetDirection(2);
        zone->SetRadius(0.65f);
        zone->SetHeight(2.3f);
        zone->SetTrigger(true);
        parts.triggers[0] = t->AddComponent<AttackTrigger>();
        parts.triggers[0]->index = 1;
    }
    struct Spot {
        const char* name;
        engine::Vec3 local;
        float radius;
        int index;
    };
    const Spot spots[3] = {{"HoofTriggerL", {-0.25f, 0.5f, 0.9f}, 0.3f, 2},
                           {"HoofTriggerR", {0.25f, 0.5f, 0.9f}, 0.3f, 2},
                           {"AntlerTrigger", {0, 1.8f, 1.0f}, 0.5f, 1}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* t = eng.CreateGameObject(spots[i].name, &deer->transform());
        t->SetLayer(Layers::Player);
        t->transform().SetLocalPosition(spots[i].local);
        auto* sphere = t->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(spots[i].radius);
        sphere->SetTrigger(true);
        parts.triggers[i + 1] = t->AddComponent<AttackTrigger>();
        parts.triggers[i + 1]->index = spots[i].index;
    }
    // The controller's notifications make the deer's own sounds.
    parts.animal->OnJump.AddListener(parts.player, &Player::PlayJumpSound);
    parts.animal->OnAttack.AddListener(parts.player, &Player::OnAttackSnd);
    return parts;
}

} // namespace Fernwick::Game
