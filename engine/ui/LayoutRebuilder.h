#pragma once
// Runs the layout groups under a rect now (parents before children) and brings every rect
// below it up to date. The EventSystem does this for every canvas each frame.
namespace engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Layout is rebuilt every frame anyway; this rebuilds now so reads see it at once.
    static void MarkLayoutForRebuild(RectTransform& root) { ForceRebuildLayoutImmediate(root); }

private:
    static void Rebuild(GameObject& o, bool ancestorsFresh);
};

} // namespace engine
