/*
 * Tints a group of footprints and switches its arrow target, and tells the trail's controller when
 * the player steps in.
 */
#include "game/quests/QuestSteps.h"

#include "engine/render/Renderer.h"
#include "game/quests/IArrowTarget.h"
#include "game/quests/QuestFeedback.h"
#include "game/quests/QuestStepsController.h"

namespace Fernwick::Data::Levels {

void QuestSteps::Init(QuestStepsController* trail) {
    controller = trail;
    arrowTarget = GetComponent<IArrowTarget>();
    Colour(startColor);
}

void QuestSteps::EnableTarget(bool enable) {
    // A group without an arrow target ignores this, and TargetEnabled then reads false.
    if (arrowTarget) arrowTarget->SetIsActive(enable);
}

bool QuestSteps::TargetEnabled() const { return arrowTarget && arrowTarget->IsActive(); }

void QuestSteps::OnTriggerEnter(engine::Collider& other) {
    if (!QuestFeedback::IsPlayer(other)) return;
    // The controller switches this group's own target off here too, before it turns to the next
    // group.
    if (controller) controller->Entered(this);
    Colour(enteredColor);
}

void QuestSteps::Colour(const engine::Color& color) {
    for (engine::Renderer* r : steps)
        if (r) r->tint = color;
}

} // namespace Fernwick::Data::Levels
