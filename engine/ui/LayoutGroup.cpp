/*
 * Places a group's children along one axis and aligns them across it. ApplyLayout collects the
 * children that take part, sizes them while adding up the room used, then shares out or aligns the
 * spare room and writes anchors, size and position. Enabling or disabling the group marks its rect
 * for the next layout pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() { RectTransform::Of(gameObject()); }
// Never adds a rect here: OnDisable also runs while the object is being destroyed.
static void MarkOwnRect(LayoutGroup& g) {
    if (auto* r = g.GetComponent<RectTransform>()) r->MarkLayoutDirty();
}
void LayoutGroup::OnEnable() { MarkOwnRect(*this); }
void LayoutGroup::OnDisable() { MarkOwnRect(*this); }

void LayoutGroup::ApplyLayout() {
    const int a = axis_, b = 1 - axis_;
    Rect r = RectTransform::Of(gameObject()).rect();
    // Padding as (start, end) per axis; y runs from the top down.
    const Vec2 padStart(padding.left, padding.top), padEnd(padding.right, padding.bottom);
    // Padding larger than the rect leaves zero room, not a negative size.
    const Vec2 avail = glm::max(Vec2(0), r.size() - padStart - padEnd);

    struct Child {
        RectTransform* rt;
        Vec2 size, pref;
    };
    std::vector<Child> kids;
    for (auto* t : transform().children()) {
        GameObject& o = t->gameObject();
        if (!o.activeInHierarchy()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;
        auto* le = o.GetComponent<LayoutElement>();
        if (le && le->isActiveAndEnabled() && le->ignoreLayout) continue;
        Child c{rt, rt->rect().size(), Vec2(-1)};
        if (le && le->isActiveAndEnabled()) c.pref = {le->preferredWidth, le->preferredHeight};
        kids.push_back(c);
    }
    if (kids.empty()) return;

    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const int idx = static_cast<int>(childAlignment);
    // Read as row * 3 + column: 5 is column 2, row 1, giving (1, 0.5).
    const Vec2 align(float(idx % 3) * 0.5f, float(idx / 3) * 0.5f);  // fractions from the left / top
    const float n = float(kids.size());

    float used = spacing * (n - 1);
    for (auto& c : kids) {
        if (control[a]) c.size[a] = std::max(0.0f, c.pref[a]);
        used += c.size[a];
        if (control[b]) c.size[b] = expand[b] ? avail[b] : std::max(0.0f, c.pref[b] >= 0 ? c.pref[b] : c.size[b]);
    }
    // Children that overflow get no spare room and run past the end; they are not shrunk.
    const float spare = std::max(0.0f, avail[a] - used);
    // Two children of 100 with spacing 10 in 310 use 210; the spare 100 gives each a share of 50,
    // so the slots start at 0 and 160.
    const float share = expand[a] ? spare / n : 0;
    float pos = expand[a] ? 0 : spare * align[a];
    for (auto& c : kids) {
        float slot = c.size[a] + share;
        if (control[a]) c.size[a] = slot;
        Vec2 topLeft;  // distance from the group's top-left corner, y downward
        // A child that keeps its own size is aligned inside its slot; a controlled one fills it,
        // so the last term is zero.
        topLeft[a] = padStart[a] + pos + (slot - c.size[a]) * align[a];
        topLeft[b] = padStart[b] + (avail[b] - c.size[b]) * align[b];
        pos += slot + spacing;

        RectTransform& rt = *c.rt;
        // Setters mark the parent's layout dirty, so each is called only on a difference;
        // otherwise a settled layout would be redone every pass.
        if (rt.anchorMin() != Vec2(0, 1) || rt.anchorMax() != Vec2(0, 1)) rt.SetAnchors({0, 1}, {0, 1});
        if (rt.sizeDelta() != c.size) rt.SetSizeDelta(c.size);
        Vec2 p = rt.pivot();
        // Converts to the pivot's position with y up. Size 100 x 40 at (10, 5) with a centred
        // pivot gives (60, -25).
        Vec2 ap(topLeft.x + p.x * c.size.x, -(topLeft.y + (1 - p.y) * c.size.y));
        if (rt.anchoredPosition() != ap) rt.SetAnchoredPosition(ap);
    }
}

} // namespace engine
