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
        // Cleared before the groups run: a group that resizes a child marks this rect again,
        // and the next pass finds nothing left to change.
        r->layoutDirty_ = r->childDirty_ = false;
        if (ancestorsFresh) r->RefreshSelf();
        else r->Refresh();
    }
    for (auto* g : o.GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->ApplyLayout();
    for (auto* ch : o.transform().children()) Rebuild(ch->gameObject(), true);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.gameObject(), false); }

// Clean rects are left as they are: their parents' sizes did not change and a transform moved
// by other code is taken in the next time the rect is read.
void LayoutRebuilder::RebuildMarked(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* r = o.GetComponent<RectTransform>()) {
        if (r->layoutDirty_) {
            Rebuild(o, true);
            return;
        }
        if (!r->childDirty_) return;
        r->childDirty_ = false;
    }
    for (auto* ch : o.transform().children()) RebuildMarked(ch->gameObject());
}

void LayoutRebuilder::RebuildDirty(RectTransform& root, bool everything) {
    if (everything || root.layoutDirty_) {
        Rebuild(root.gameObject(), false);
        return;
    }
    if (!root.childDirty_ || !root.gameObject().activeInHierarchy()) return;
    root.childDirty_ = false;
    for (auto* ch : root.transform().children()) RebuildMarked(ch->gameObject());
}

} // namespace engine
