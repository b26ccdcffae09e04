/*
 * Links one spot in the home to its entry in HomeData by name and shows the matching object. Start
 * must have found both the controller and the improvement before the trigger zone does anything;
 * the controller calls Bought once the purchase is made.
 */
#include "game/home/ImprovementObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/home/ImprovementController.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Home {

void ImprovementObject::Start() {
    if (auto* parent = transform().parent()) controller = parent->gameObject().GetComponent<ImprovementController>();
    auto* root = GameData::Instance();
    improvement = root && root->homeData ? root->homeData->Find(improvementName) : nullptr;
    if (!improvement) engine::Log::Warning("ImprovementObject: no improvement named \"" + improvementName + "\"");
    // Both objects are hidden first, so the result does not depend on how the scene left them, and
    // a spot with no entry shows neither.
    if (fenceGameObj) fenceGameObj->SetActive(false);
    if (improvementGameObj) improvementGameObj->SetActive(false);
    if (!improvement) return;
    if (improvement->bought) {
        if (improvementGameObj) improvementGameObj->SetActive(true);
    } else if (fenceGameObj) {
        fenceGameObj->SetActive(true);
    }
}

// A spot without an improvement has nothing to offer, so its zone stays silent.
void ImprovementObject::OnTriggerEnter(engine::Collider& other) {
    if (controller && improvement && Levels::QuestFeedback::IsPlayer(other)) controller->ShowImprovement(improvement, this);
}

void ImprovementObject::OnTriggerExit(engine::Collider& other) {
    if (controller && improvement && Levels::QuestFeedback::IsPlayer(other)) controller->HideImprovement(improvement);
}

// Leaves the spot looking as Start would show it for a bought improvement.
void ImprovementObject::Bought() {
    if (fenceGameObj) fenceGameObj->SetActive(false);
    if (improvementGameObj) improvementGameObj->SetActive(true);
}

} // namespace Fernwick::Data::Home
