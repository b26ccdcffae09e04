/*
 * Assembles the boar: a rigid body with a box collider, its stats, animation and character
 * components, and a child trigger that serves as its strike zone. The parts are returned as
 * pointers so the caller can wire them further; the training meadow adds the Animator and the
 * model on top.
 */
#include "game/scenes/RigidCharacterBuilder.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Character.h"
#include "game/core/CharacterDamager.h"
#include "game/core/CharacterStats.h"
#include "game/core/ChracterAnimator.h"
#include "game/core/Layers.h"
#include "game/core/PlayerInput.h"

namespace Fernwick::Game {

RigidCharacterParts BuildRigidCharacter(engine::Engine& eng, const engine::Vec3& position, bool withInput) {
    // Open until return, so the fields below are set before the components wake.
    engine::Engine::BuildScope scope(eng);
    RigidCharacterParts parts;
    engine::GameObject* root = eng.CreateGameObject("Boar");
    parts.root = root;
    root->SetLayer(Layers::Player);
    root->transform().SetPosition(position);

    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize({0.8f, 0.9f, 1.5f});
    // Half the height, so the box's underside is level with the root's origin.
    box->SetCenter({0, 0.45f, 0});
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->mass = 60;
    // Upright always, and turned only by the stick (MoveRotation), never by contacts.
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;

    parts.stats = root->AddComponent<CharacterStats>();
    parts.stats->maxHealth = 120;
    parts.stats->health = 120;
    parts.stats->speed = 4.5f;
    parts.stats->damage = 15;
    parts.stats->jumpForce = 330;  // N·s on 60 kg: about a metre high
    parts.animator = root->AddComponent<ChracterAnimator>();
    parts.character = root->AddComponent<Character>();
    parts.character->groundMask = Layers::GroundMask | Layers::ObstacleMask;
    // Just above the underside and inside the box's footprint, whose half-sizes are 0.4 by 0.75.
    parts.character->checkGroundPos = {{-0.3f, 0.05f, -0.6f}, {0.3f, 0.05f, -0.6f}, {-0.3f, 0.05f, 0.6f},
                                       {0.3f, 0.05f, 0.6f}};

    engine::GameObject* zone = eng.CreateGameObject("StrikeZone", &root->transform());
    zone->SetLayer(Layers::IgnoreRaycast);
    // With radius 0.75 the zone spans 0.35 to 1.85 m ahead of the root, overlapping the box, whose
    // front is at 0.75.
    zone->transform().SetLocalPosition({0, 0.5f, 1.1f});
    auto* sphere = zone->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(0.75f);
    parts.damager = zone->AddComponent<CharacterDamager>();
    parts.damager->character = &root->transform();
    parts.damager->weaponMultiplierDamage = 1;

    if (withInput) parts.input = root->AddComponent<PlayerInput>();
    return parts;
}

} // namespace Fernwick::Game
