/*
 * Switches a quest giver on and off and reports the deer's arrival to the quest controller.
 * SetActive is the one place that changes the state, and it sets the trigger, marker and glow
 * objects together. The visibility callbacks only play or stop the particles, so glow runs while
 * the giver is on screen. Start activates the giver and takes the controller from the game state.
 */
#include "game/quests/QuestGiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameState.h"
#include "game/quests/QuestController.h"

namespace Fernwick::Data::Levels {

void QuestGiver::Start() {
    SetActive(true);
    if (auto* hub = Game::GameState::instance) questController = hub->questController;
    if (!questController) engine::Log::Warning("Quest giver '" + name() + "' finds no quest controller; it offers nothing");
}

void QuestGiver::SetActive(bool value) {
    active = value;
    if (questGiverTrigger) questGiverTrigger->SetEnabled(value);
    if (billBoard) billBoard->SetActive(value);
    for (auto* glow : {glowFxParticles, glowFxParticles2})
        if (glow) glow->gameObject().SetActive(value);
}

void QuestGiver::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag().find(PLAYER_TAG) == std::string::npos) return;
    if (questController) questController->PlayerNearQuestGiver(this);
    if (giverGuyTransform) {
        giverGuyTransform->LookAt(other.transform().position());
        // LookAt also tilts the figure toward a higher or lower target; keeping only the y angle
        // leaves it upright.
        engine::Vec3 e = giverGuyTransform->eulerAngles();
        giverGuyTransform->SetEulerAngles({0, e.y, 0});
    }
}

void QuestGiver::OnBecameVisible() {
    // An inactive giver coming into view must not start its glow.
    if (!active) return;
    for (auto* glow : {glowFxParticles, glowFxParticles2})
        if (glow && !glow->isPlaying()) glow->Play();
}

void QuestGiver::OnBecameInvisible() {
    for (auto* glow : {glowFxParticles, glowFxParticles2})
        if (glow) glow->Stop();
}

} // namespace Fernwick::Data::Levels
