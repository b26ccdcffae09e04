#pragma once
// Runs the layout groups under a rect now (parents before children) and brings every rect
// below it up to date. Each frame the EventSystem redoes only the parts of each canvas that
// were marked dirty (RectTransform::MarkLayoutDirty), and everything when the hierarchy or
// the screen changed.
namespace engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Layout is rebuilt every frame anyway; this rebuilds now so reads see it at once.
    static void MarkLayoutForRebuild(RectTransform& root) { ForceRebuildLayoutImmediate(root); }
    // Redoes the dirty parts under a root canvas's rect (all of it with `everything`).
    static void RebuildDirty(RectTransform& root, bool everything);

private:
    static void Rebuild(GameObject& o, bool ancestorsFresh);
    static void RebuildMarked(GameObject& o);
};

} // namespace engine
