/*
 * Finds entries and exits by comparing the bodies under the trigger now with those kept in inside_
 * from the frame before. The listener is called only after the comparison is done and inside_
 * replaced, so its reactions cannot upset the scan.
 */
#include "game/minigames/catchitems/TriggerCallback.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/catchitems/ITriggerListener.h"
#include "game/minigames/catchitems/TriggerBody.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

namespace {
// Strict on all sides: a rectangle ending at x = 10 does not overlap one starting at 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
} // namespace

void TriggerCallback::LateUpdate() {
    engine::Rect mine = engine::RectTransform::Of(gameObject()).screenRect();
    std::vector<engine::WeakRef<engine::GameObject>> now;
    std::vector<engine::GameObject*> entered;
    // A copy: a listener may destroy what it is told about.
    std::vector<TriggerBody*> bodies = TriggerBody::All();
    for (TriggerBody* body : bodies) {
        engine::GameObject& other = body->gameObject();
        if (&other == &gameObject() || other.IsDestroyed()) continue;
        if (!Overlap(mine, body->rect().screenRect())) continue;
        now.emplace_back(&other);
        bool was = std::any_of(inside_.begin(), inside_.end(), [&](const auto& w) { return w.Get() == &other; });
        if (!was) entered.push_back(&other);
    }
    bool someoneLeft = false;
    for (const auto& w : inside_) {
        engine::GameObject* o = w.Get();
        // A reference that has gone null counts as having left.
        if (!o || std::none_of(now.begin(), now.end(), [&](const auto& n) { return n.Get() == o; }))
            someoneLeft = true;
    }
    // Stored before the calls: a listener may disable this trigger, and OnDisable then empties the
    // list for good.
    inside_ = std::move(now);
    if (!listener) return;
    const std::string tag = listener->Tag();
    for (engine::GameObject* o : entered) {
        if (!isActiveAndEnabled()) return;  // the listener's game ended on an earlier catch
        if (o->tag().find(tag) != std::string::npos) listener->OnEnter(*o);
    }
    // One call a frame, however many bodies left and whatever their tags.
    if (someoneLeft) listener->OnExit();
}

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
