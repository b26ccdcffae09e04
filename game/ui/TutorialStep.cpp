/*
 * Applies one tutorial page to the scene and takes part of it back. StartStep shows and hides
 * widgets, lifts one into the message object and opens the message; EndStep undoes only the lift,
 * so widgets shown or hidden stay that way. changedObj marks a lift in progress: without one, or
 * when called twice, EndStep does nothing.
 */
#include "game/ui/TutorialStep.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/GameMessage.h"

namespace Fernwick::Game {

void TutorialStep::StartStep(GameMessage& m) {
    message = &m;
    if (scaleObj) Pulse();
    for (auto* go : setActiveElements)
        if (go) go->SetActive(true);
    // Hiding comes after showing, so a widget in both lists ends up hidden.
    for (auto* go : setInActiveElements)
        if (go) go->SetActive(false);
    if (objOnFirstPlane) MoveToFront();
    m.ShowWithPause(localizationMessage, shortLocalizationMessage);
    if (changeShortMessagePos) m.ChangeShortMessagePosition(shortMessageHeight);
}

void TutorialStep::MoveToFront() {
    if (!message || !message->messageObject) return;
    engine::Transform& t = objOnFirstPlane->transform();
    // Parent, index and press flags are noted before the move, since EndStep has nothing else to
    // restore them from.
    changed = ChangeParent{t.parent(), t.GetSiblingIndex(), {}};
    for (auto* image : objOnFirstPlane->GetComponentsInChildren<engine::Image>(true)) {
        changed.imageStates.push_back({image, image->raycastTarget});
        if (!clickable) image->raycastTarget = false;
    }
    changedObj = true;
    t.SetParent(&message->messageObject->transform(), true);
    t.SetSiblingIndex(1);
}

void TutorialStep::Pulse() {
    scaleObj->SetActive(true);
    engine::Transform& t = scaleObj->transform();
    // Each loop restarts and ends at 1.1, so on completion both scales are put back to 1 while z
    // is kept.
    for (auto tween : {engine::Tween::ScaleX(t, 1.1f, 1), engine::Tween::ScaleY(t, 1.1f, 1)}) {
        tween.SetEase(engine::Ease::OutElastic).SetLoops(5, engine::LoopType::Restart).SetUnscaledTime(timeIndependent);
        tween.SetLink(scaleObj).OnComplete([&t] { t.SetLocalScale({1, 1, t.localScale().z}); });
    }
}

void TutorialStep::EndStep() {
    if (!changedObj || !objOnFirstPlane) return;
    changedObj = false;
    if (!clickable)
        for (const ImageState& s : changed.imageStates)
            if (s.image) s.image->raycastTarget = s.raycastTarget;
    objOnFirstPlane->transform().SetParent(changed.parent, true);
    objOnFirstPlane->transform().SetSiblingIndex(changed.indexInParent);
}

void TutorialStep::ForceInvokeButtons() {
    if (message) message->InvokeCloseButton();
}

} // namespace Fernwick::Game
