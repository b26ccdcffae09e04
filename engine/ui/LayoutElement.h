#pragma once
// Per-child overrides for layout groups: a preferred size (negative = none) and opting out.
// The fields are read by the next layout pass that redoes the parent's group.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

    void OnEnable() override { MarkParent(); }
    void OnDisable() override { MarkParent(); }

private:
    void MarkParent() {
        if (auto* p = transform().parent())
            if (auto* r = p->gameObject().GetComponent<RectTransform>()) r->MarkLayoutDirty();
    }
};

} // namespace engine
