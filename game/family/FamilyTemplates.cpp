#include "game/family/FamilyTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Animal.h"
#include "game/core/AnimalAIControl.h"
#include "game/core/Layers.h"
#include "game/customization/CustomizationMate.h"
#include "game/family/Consort.h"
#include "game/family/FamilySpawner.h"
#include "game/skills/SkillUpgrade.h"
#include "game/world/Bot.h"
#include "game/world/ObjectPoolManager.h"

namespace Fernwick::Family {
namespace {

// The member keeps this far from the deer it follows (m).
constexpr float kFollowDistance = 2.5f;

engine::SphereCollider* TriggerSphere(engine::GameObject& o, float radius, float height) {
    auto* zone = o.AddComponent<engine::SphereCollider>();
    zone->SetTrigger(true);
    zone->SetRadius(radius);
    zone->SetCenter({0, height, 0});
    return zone;
}

void BuildBody(engine::GameObject& root, const FamilyBodyDef& def) {
    root.SetLayer(Game::Layers::Animal);
    // Kinematic: the agent moves the transform; the body lets the deer's triggers see it.
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    TriggerSphere(root, def.bodyRadius, def.bodyRadius + 0.3f);
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->speed = def.speed;
    agent->acceleration = 12;
    agent->radius = def.bodyRadius;
    agent->height = 1.6f;
    agent->stoppingDistance = kFollowDistance;
    agent->areaMask = int(Game::Layers::GroundMask);
    root.AddComponent<engine::Animator>(Game::Animal::DefaultController());
    auto* animal = root.AddComponent<Game::Animal>();
    animal->externalMovement = true;
    animal->groundMask = Game::Layers::GroundMask;
    auto* ai = root.AddComponent<Game::AnimalAIControl>();
    ai->agent = agent;
    ai->animal = animal;
    root.AddComponent<Game::Bot>();
}

// The growth scales and the looks that follow the member's record (and, on a free candidate,
// the player's sex); the model attached after this wires the looks to its body and antlers.
void ApplyGrowth(engine::GameObject& root, const FamilyContent& c) {
    auto& upgrade = *root.AddComponent<Skills::SkillUpgrade>();
    upgrade.babyBaseScale = c.babyBaseScale;
    upgrade.babyGrowthSpeed = c.babyGrowthSpeed;
    upgrade.maleMaxScale = c.maleMaxScale;
    upgrade.femaleMaxScale = c.femaleMaxScale;
    auto& looks = *root.AddComponent<Menu::Customization::CustomizationMate>();
    looks.maleMaxScale = c.maleMaxScale;
    looks.femaleMaxScale = c.femaleMaxScale;
}

} // namespace

void RegisterFamilyTemplates(engine::Engine& eng, const FamilyContent& content, AttachFamilyModel attachModel) {
    eng.RegisterTemplate(FamilySpawner::CONSORT, [content, attachModel](engine::GameObject& root) {
        BuildBody(root, content.consort);
        // The candidate's mark and make-family zone in one child: both go when it becomes the mate.
        engine::GameObject* fx = root.engine().CreateGameObject("ConsortFx", &root.transform());
        TriggerSphere(*fx, content.consort.zoneRadius, 1);
        auto* sparkles = fx->AddComponent<engine::ParticleSystem>();
        sparkles->startColor = {1.0f, 0.75f, 0.95f, 1};
        sparkles->startSize = 0.12f;
        sparkles->startSpeed = 0.8f;
        sparkles->startLifetime = 1.4f;
        sparkles->gravity = -0.4f;
        sparkles->spread = 1;
        sparkles->burstCount = 0;
        sparkles->emissionRate = 14;
        sparkles->loop = true;
        fx->transform().SetLocalPosition({0, 1.2f, 0});
        fx->SetActive(false);
        root.AddComponent<Consort>()->fx = fx;
        // Template data of the mate's body when the candidate becomes the mate.
        ApplyGrowth(root, content);
        if (attachModel) attachModel(root, false);
    });
    eng.RegisterTemplate(FamilySpawner::BABY, [content, attachModel](engine::GameObject& root) {
        BuildBody(root, content.baby);
        ApplyGrowth(root, content);
        if (attachModel) attachModel(root, true);
    });
}

void AddFamilyPoolEntries(ObjectPoolManager& pool, const FamilyContent& content) {
    pool.Add(FamilySpawner::CONSORT, FamilySpawner::CONSORT, content.consort.poolMaximum);
    pool.Add(FamilySpawner::BABY, FamilySpawner::BABY, content.baby.poolMaximum);
}

} // namespace Fernwick::Family
