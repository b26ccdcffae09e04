/*
 * Runs a wild candidate until it becomes the family's mate. Trigger events count the player's
 * colliders in the zone and show or hide the button through the FamilyController, whose MakeFamily
 * calls back into MakeFamilyConsort; Start takes the same path when the skill data already holds a
 * mate. The change is one-way and ends with this component destroyed.
 */
#include "game/family/Consort.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "engine/render/ParticleSystem.h"
#include "game/family/ConsortFamily.h"
#include "game/family/FamilyController.h"
#include "game/skills/SkillUpgrade.h"
#include "game/world/Bot.h"
#include "game/world/LevelDependentSpawner.h"

namespace Fernwick::Family {

using Skills::SkillData;

void Consort::OnEnable() { playerContacts_ = 0; }

void Consort::OnDisable() {
    // Handed back to the pool with the deer in its zone: the button must not outlive it.
    if (playerContacts_ > 0 && family) family->ActivateButtonMakeFamily(false, nullptr);
    playerContacts_ = 0;
}

void Consort::Start() {
    auto* root = Data::GameData::Instance();
    SkillData* skills = root ? root->skillData.get() : nullptr;
    if (skills && !skills->HasNoCosort()) {
        MakeFamilyConsort(skills->GetCharsOfType(SkillData::CharType::Consort).front());
        return;
    }
    if (fx) {
        fx->SetActive(true);
        if (auto* sparkles = fx->GetComponent<engine::ParticleSystem>()) sparkles->Play();
    }
    if (!family) family = engine::Engine::Current().FindObjectOfType<FamilyController>();
}

bool Consort::IsPlayer(const engine::Collider& other) {
    return other.gameObject().GetComponentInParent<Game::Player>() != nullptr;
}

void Consort::OnTriggerEnter(engine::Collider& other) {
    if (becameMate_ || !IsPlayer(other)) return;
    ++playerContacts_;
    if (family) family->ActivateButtonMakeFamily(true, this);
}

void Consort::OnTriggerExit(engine::Collider& other) {
    if (becameMate_ || !IsPlayer(other)) return;
    // With two colliders inside, the first exit leaves 1 and the button stays; the second leaves 0
    // and hides it. The floor covers an exit whose enter came before OnEnable reset the count.
    if (playerContacts_ > 0) --playerContacts_;
    if (playerContacts_ == 0 && family) family->ActivateButtonMakeFamily(false, nullptr);
}

void Consort::MakeFamilyConsort(SkillData::CharacterPtr stats) {
    if (becameMate_) return;
    // Set first, so a repeated call returns at once and the trigger handlers ignore later
    // contacts.
    becameMate_ = true;
    engine::GameObject& body = gameObject();
    if (!body.GetComponent<ConsortFamily>()) body.AddComponent<ConsortFamily>();
    auto* upgrade = body.GetComponent<Skills::SkillUpgrade>();
    if (!upgrade) upgrade = body.AddComponent<Skills::SkillUpgrade>();
    upgrade->Setup(std::move(stats));
    if (auto* bot = body.GetComponent<Game::Bot>()) {
        if (auto* spawner = dynamic_cast<Game::LevelDependentSpawner*>(bot->spawner)) {
            spawner->RemoveFromSpawner(bot);
            engine::Destroy(bot);
        }
    }
    // The button must be hidden here: with becameMate_ set, OnTriggerExit returns before it could
    // do so.
    if (playerContacts_ > 0 && family) family->ActivateButtonMakeFamily(false, nullptr);
    if (fx) engine::Destroy(fx);
    fx = nullptr;
    engine::Destroy(this);
}

} // namespace Fernwick::Family
