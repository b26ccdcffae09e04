/*
 * Shows the canvas when a player collider enters and hides it when one leaves. Awake takes weak
 * references to the canvas and its object, so the later callbacks can tell when either has gone.
 */
#include "game/quests/QuestOnTriggerActivateObject.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/quests/QuestCanvasInstantiate.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void QuestOnTriggerActivateObject::Awake() {
    canvasRef_ = canvas;
    if (canvas) panel_ = &canvas->gameObject();
}

QuestCanvasInstantiate* QuestOnTriggerActivateObject::Canvas() const {
    return canvasRef_.Get();
}

void QuestOnTriggerActivateObject::OnTriggerEnter(engine::Collider& other) {
    if (QuestFeedback::IsPlayer(other))
        if (auto* c = Canvas()) c->ActivateCanvas(true);
}

void QuestOnTriggerActivateObject::OnTriggerExit(engine::Collider& other) {
    if (QuestFeedback::IsPlayer(other))
        if (auto* c = Canvas()) c->ActivateCanvas(false);
}

void QuestOnTriggerActivateObject::OnDestroy() {
    engine::GameObject* p = panel_.Get();
    // A panel below this zone goes with it anyway; only one elsewhere in the scene needs
    // destroying here.
    if (p && !p->IsDestroyed() && !p->transform().IsChildOf(transform())) engine::Destroy(p);
}

} // namespace Fernwick::Data::Levels
