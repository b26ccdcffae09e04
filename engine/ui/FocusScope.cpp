/*
 * Keeps a scope on its engine's navigator list while it is enabled.
 */
#include "engine/ui/FocusScope.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

void FocusScope::OnEnable() { gameObject().engine().GetOrAddSystem<FocusNavigator>().Remember(*this); }

void FocusScope::OnDisable() {
    // Looked up without adding one: with no navigator, there is no list to leave.
    if (auto* nav = gameObject().engine().GetSystem<FocusNavigator>()) nav->Forget(*this);
}

} // namespace engine
