#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Parents go first, so below the root each rect refreshes only itself instead of walking
// its chain of ancestors again.
void LayoutRebuilder::Rebuild(GameObject& o, bool ancestorsFresh) {
    if (!o.activeInHierarchy()) return;
    if (auto* r = o.GetComponent<RectTransform>()) {
        if (ancestorsFresh) r->RefreshSelf();
        else r->Refresh();
    }
    for (auto* g : o.GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->ApplyLayout();
    for (auto* ch : o.transform().children()) Rebuild(ch->gameObject(), true);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.gameObject(), false); }

} // namespace engine
