/*
 * Moves the basket sideways once per frame, a held pointer taking precedence over the axis, and
 * leaves its height unchanged.
 */
#include "game/minigames/catchitems/BasketMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

void BasketMover::Update() {
    if (!field) return;
    auto& rt = engine::RectTransform::Of(gameObject());
    engine::Vec2 at = rt.anchoredPosition();
    float step = speed * engine::Time::deltaTime();
    engine::Vec2 local;
    if (engine::Input::GetPointer() && field->ScreenPointToLocal(engine::Input::mousePosition(), local)) {
        // The basket chases the pointer at up to twice its key speed instead of jumping: at 900
        // units per second and 60 frames per second, at most 30 units a frame.
        at.x += std::clamp(local.x - at.x, -2 * step, 2 * step);
    } else {
        float axis = engine::Input::GetAxis("Horizontal");
        if (std::abs(axis) > 0.05f) at.x += axis * step;
    }
    engine::Rect r = field->rect();
    float half = rt.rect().width / 2;
    // Half the width keeps the edges inside, not just the centre. The field must be at least as
    // wide as the basket, since std::clamp needs ordered bounds.
    at.x = std::clamp(at.x, r.xMin() + half, r.xMax() - half);
    rt.SetAnchoredPosition(at);
}

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
