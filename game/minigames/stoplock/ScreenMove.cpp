#include "game/minigames/stoplock/ScreenMove.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Data::Levels::StopTheLock {

namespace {
// The width of the canvas the panel is drawn on, in its units: far enough to be off screen.
float ScreenWidth(const engine::RectTransform& rect) {
    const engine::RectTransform* top = &rect;
    while (const engine::RectTransform* up = top->parentRect()) top = up;
    return top->rect().width;
}
} // namespace

engine::Routine ScreenMove::Move(engine::RectTransform* rect, bool startAnim) {
    isMoving = true;
    float width = ScreenWidth(*rect);
    float from = startAnim ? width : 0, to = startAnim ? 0 : -width;
    engine::Vec2 at = rect->anchoredPosition();
    for (float t = 0; t < SLIDE_SECONDS;) {
        at.x = from + (to - from) * (t / SLIDE_SECONDS);
        rect->SetAnchoredPosition(at);
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    at.x = to;
    rect->SetAnchoredPosition(at);
    co_await engine::WaitForSeconds(SETTLE_SECONDS);
    isMoving = false;
}

} // namespace Fernwick::Data::Levels::StopTheLock
