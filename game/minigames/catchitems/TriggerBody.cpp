/*
 * Keeps one shared list of the enabled bodies, so that a trigger can go through them directly.
 * Enabling adds a body and disabling removes it.
 */
#include "game/minigames/catchitems/TriggerBody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

namespace {
// A function's static is built on the first call, so the list exists before the first body is
// added.
std::vector<TriggerBody*>& Bodies() {
    static std::vector<TriggerBody*> bodies;
    return bodies;
}
} // namespace

const std::vector<TriggerBody*>& TriggerBody::All() { return Bodies(); }

engine::RectTransform& TriggerBody::rect() const { return engine::RectTransform::Of(gameObject()); }

void TriggerBody::OnEnable() { Bodies().push_back(this); }

void TriggerBody::OnDisable() {
    auto& bodies = Bodies();
    bodies.erase(std::remove(bodies.begin(), bodies.end(), this), bodies.end());
}

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
