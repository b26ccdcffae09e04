#pragma once
// Routes pointer presses, releases, clicks and drags to UI objects, keeps the screen size
// and the list of canvases, and keeps layouts current.
//
// Each frame (right after Input) it lays out every canvas, then feeds the pointer Input
// latched: a press goes to the topmost raycast-target graphic under the pointer (canvases
// by sortingOrder, then sibling order), and from there up the parents to the first object
// with an enabled handler for that event. The press target later gets the pointer up; a
// click needs the release over the same handler. Moving past dragThreshold pixels begins
// a drag on the drag handler found from the press; if that is not the press target, the
// press target gets its pointer up at once and no click follows (a button inside a scroll
// view). A non-interactable button still takes the hit: it swallows the click.
//
// PressAt/ReleaseAt/DragTo/ClickAt run the same routing at once with a separate pointer,
// for tests and the autoplay. Typed text and Backspace/Return go to the focused InputField.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class InputField;

class EventSystem : public EngineSystem {
public:
    EventSystem();
    // The current engine's (added on first use).
    static EventSystem& Get();

    int Order() const override { return -900; }
    void BeginFrame() override;
    void LateFrame() override;

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Root canvases, bottom first.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // Every graphic of every root canvas, bottom first: what the renderer draws.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // Runs layout groups and brings every rect up to date (the parts that changed).
    void RefreshLayout();

    // Raycast-target graphics under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen);
    Graphic* Raycast(Vec2 screen);
    // Whether the pointer (Input's, or the given point) is over a raycast-target graphic.
    bool IsPointerOverUI();
    bool IsPointerOverUI(Vec2 screen);

    void PressAt(Vec2 screen, PointerButton button = PointerButton::Left);
    void DragTo(Vec2 screen);
    void ReleaseAt(Vec2 screen);
    void ClickAt(Vec2 screen);

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // The old selection is deselected first (an InputField ends its edit).
    void SetSelectedGameObject(GameObject* object);

    // Pixels of motion before a press turns into a drag.
    float dragThreshold = 10;
    // Off: the Input pointer is ignored (scripted presses still work).
    bool readInputPointer = true;

private:
    struct Pointer {
        int id = 0;
        bool pressed = false;
        PointerButton button = PointerButton::Left;
        Vec2 position{0}, pressPosition{0};
        WeakRef<GameObject> press, rawPress, drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    void Press(Pointer& p, Vec2 at, PointerButton button);
    void Move(Pointer& p, Vec2 at);
    void Release(Pointer& p, Vec2 at);
    PointerEventData Data(const Pointer& p, Vec2 delta, GameObject* hit) const;
    GameObject* TopObject(Vec2 at);
    void FeedFocusedField();

    int screenWidth_ = 1280, screenHeight_ = 720;
    std::vector<Canvas*> canvases_;
    uint64_t layoutHierarchy_ = ~uint64_t(0);  // the hierarchy the layout last saw
    Pointer mouse_, scripted_;
    WeakRef<GameObject> selected_;
};

} // namespace engine
