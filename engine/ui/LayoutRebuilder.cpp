#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

static void Rebuild(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* r = o.GetComponent<RectTransform>()) r->Refresh();
    for (auto* g : o.GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->ApplyLayout();
    for (auto* ch : o.transform().children()) Rebuild(ch->gameObject());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.gameObject()); }

} // namespace engine
