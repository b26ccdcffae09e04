/*
 * Turns a tap into a short-lived flag and a requested side into a two-part flip. Tap raises canDo
 * and a routine lowers it again, so whoever reads the flag must do so within that time. For the
 * flip, wantsFace_ holds the side asked for and showsFace_ the side on view; they differ until the
 * card is edge-on.
 */
#include "game/minigames/memory/TouchCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Data::Levels::MemoryGame {

void TouchCard::OnPointerClick(engine::PointerEventData&) { Tap(); }

void TouchCard::Tap() {
    canDo = 1;
    StartRoutine(Tapped());
}

// ClearHitArea turns raycastTarget off, so a solved card is out of play even while its mesh is
// still active.
bool TouchCard::InPlay() const { return mesh && mesh->activeSelf() && hitArea && hitArea->raycastTarget; }

engine::Routine TouchCard::Tapped() {
    co_await engine::WaitForSeconds(TAP_SECONDS);
    SetFalse();
}

void TouchCard::ShowSide(bool up) {
    showsFace_ = up;
    if (face) face->SetActive(up);
    if (back) back->SetActive(!up);
}

void TouchCard::SetCanFaceUp(bool up) {
    if (up == wantsFace_) return;
    wantsFace_ = up;
    // A card that is not visible changes side at once, with no tween.
    if (!mesh || !mesh->activeInHierarchy()) {
        ShowSide(up);
        return;
    }
    // Narrow to an edge, change side, widen again.
    engine::Transform& t = mesh->transform();
    // Each half lasts 0.12 s, so a full flip takes 0.24 s. The side is read from wantsFace_ at the
    // halfway point, so a request reversed during the first half shows the latest wish.
    engine::Tween::ScaleX(t, 0.0f, HALF_FLIP_SECONDS).SetEase(engine::Ease::Linear).OnComplete([this, &t] {
        ShowSide(wantsFace_);
        engine::Tween::ScaleX(t, 1.0f, HALF_FLIP_SECONDS).SetEase(engine::Ease::Linear);
    });
}

void TouchCard::ClearHitArea() {
    if (!hitArea) return;
    hitArea->raycastTarget = false;
    hitArea->rectTransform().SetSizeDelta({0, 0});
}

} // namespace Fernwick::Data::Levels::MemoryGame
