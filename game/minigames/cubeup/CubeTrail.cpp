/*
 * Records the target's position each frame and places the squares at older entries of that record,
 * so the trail follows the real path through bounces and lifts.
 */
#include "game/minigames/cubeup/CubeTrail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/cubeup/BoardView.h"

namespace Fernwick::Data::Levels::CubeUp {

void CubeTrail::Follow(engine::Transform* target) {
    target_ = target;
    past_.clear();
}

void CubeTrail::LateUpdate() {
    const bool shown = target_ && view && target_->gameObject().activeInHierarchy();
    // Forgetting the path while hidden keeps the trail from stretching back to an old place later.
    if (!shown) past_.clear();
    else past_.push_front(target_->position());
    const size_t keep = squares.size() * FRAMES_APART + 1;
    while (past_.size() > keep) past_.pop_back();
    engine::Color c = colourOf ? colourOf->color() : engine::Color::White();
    for (size_t i = 0; i < squares.size(); ++i) {
        // With five squares the ages are 3, 6, 9, 12 and 15, so 16 entries are kept; a square
        // stays off until its entry exists.
        size_t age = (i + 1) * FRAMES_APART;
        bool on = age < past_.size();
        engine::Image* square = squares[i];
        if (square->gameObject().activeSelf() != on) square->gameObject().SetActive(on);
        if (!on) continue;
        float fade = 1 - float(i + 1) / float(squares.size() + 1);
        square->rectTransform().SetAnchoredPosition(view->ToCanvas(past_[age]));
        square->transform().SetLocalScale(0.3f + 0.5f * fade);
        square->SetColor({c.r, c.g, c.b, 0.5f * fade});
    }
}

} // namespace Fernwick::Data::Levels::CubeUp
