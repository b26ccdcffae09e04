/*
 * Turns pointer input into UI events and keeps canvas layout up to date. BeginFrame refreshes the
 * layout, then drives the mouse pointer through Press, Move and Release; PressAt, DragTo,
 * ReleaseAt and ClickAt drive a second, scripted pointer along the same path. Press finds the
 * topmost graphic, looks up its parents for handlers and remembers them for the later moves and
 * the release. Handlers may destroy or disable objects, so targets are held as weak references and
 * checked again before use. Both pointers share one selection, which also receives typed text.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
GameObject* ParentObject(GameObject* o) {
    auto* p = o->transform().parent();
    return p ? &p->gameObject() : nullptr;
}

// The first object from `from` up the parents with an enabled component of type H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    // Climbing lets a child graphic, such as a label, pass its event to the widget above it.
    for (GameObject* o = from; o; o = ParentObject(o))
        for (auto& c : o->components())
            if (CachedCast<H>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyed()) return o;
    return nullptr;
}

// Calls every enabled H on the object; an exception is logged and the rest still run.
template <class H, class F>
void Send(GameObject* target, const char* what, F&& call) {
    if (!target) return;
    // Collected first as weak references, because a handler may add, remove or destroy components
    // while the calls go out.
    std::vector<WeakRef<Component>> list;
    for (auto& c : target->components())
        if (CachedCast<H>(c.get())) list.emplace_back(c.get());
    for (auto& w : list) {
        Component* c = w.Get();
        // Checked again here, as an earlier handler in the list may have disabled or destroyed
        // this one.
        if (!c || !c->isActiveAndEnabled() || c->IsDestroyed()) continue;
        H* h = CachedCast<H>(c);
        Engine::Current().Invoke(c, what, [&] { call(*h); });
    }
}
} // namespace

EventSystem::EventSystem() {
    // Widgets read input and start tweens from inside frame hooks, where adding a system
    // would disturb the engine's iteration: make sure both exist beforehand.
    if (Engine::HasCurrent()) {
        Engine::Current().GetOrAddSystem<InputSystem>();
        Engine::Current().GetOrAddSystem<TweenSystem>();
    }
    // Handlers see -1 as pointerId for events from the scripted calls.
    scripted_.id = -1;
}

EventSystem& EventSystem::Get() { return Engine::Current().GetOrAddSystem<EventSystem>(); }

void EventSystem::SetScreenSize(int width, int height) {
    // A refused size leaves the old one in place. The lower bound keeps zero out of the ratios and
    // logarithms in Canvas::scaleFactor.
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        Log::Warning("Screen: size " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

void EventSystem::RegisterCanvas(Canvas* canvas) {
    if (canvas && std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::UnregisterCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    // Nested canvases are left out because their root's hierarchy walk already reaches their
    // graphics.
    for (auto* c : canvases_)
        if (c->isActiveAndEnabled() && !c->IsDestroyed() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence() < b->sequence();
    });
    return out;
}

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (auto* c : CanvasesInDrawOrder()) {
        auto g = c->GraphicsInDrawOrder();
        out.insert(out.end(), g.begin(), g.end());
    }
    return out;
}

void EventSystem::RefreshLayout() {
    // A new parent or sibling order anywhere may have moved UI: then all of it is redone.
    const bool everything = Transform::HierarchyVersion() != layoutHierarchy_;
    // Stored before the rebuild, so a hierarchy change made during it is noticed by the next
    // refresh.
    layoutHierarchy_ = Transform::HierarchyVersion();
    for (auto* c : CanvasesInDrawOrder()) {
        RectTransform& rt = c->rectTransform();
        // Size and scale are noted before ApplyScreen overwrites them. A difference afterwards
        // means the screen or the scale settings changed, and the whole canvas is laid out again
        // instead of its dirty parts.
        const Vec2 size = rt.sizeDelta();
        const Vec3 scale = c->transform().localScale();
        c->ApplyScreen();
        const bool screenChanged = rt.sizeDelta() != size || c->transform().localScale() != scale;
        LayoutRebuilder::RebuildDirty(rt, everything || screenChanged);
    }
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<Graphic*> hits;
    auto all = GraphicsInDrawOrder();
    // Walks the draw order backwards, so the first hit is the graphic drawn on top. The layout is
    // not refreshed here; Press, Release and IsPointerOverUI do that beforehand.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Graphic* g = *it;
        if (g->raycastTarget && g->isActiveAndEnabled() && g->RaycastHit(screen)) hits.push_back(g);
    }
    return hits;
}

Graphic* EventSystem::Raycast(Vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* EventSystem::TopObject(Vec2 at) {
    Graphic* g = Raycast(at);
    return g ? &g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) {
    RefreshLayout();
    return Raycast(screen) != nullptr;
}

bool EventSystem::IsPointerOverUI() {
    auto* in = Engine::Current().GetSystem<InputSystem>();
    return in && IsPointerOverUI(in->pointerPosition());
}

PointerEventData EventSystem::Data(const Pointer& p, Vec2 delta, GameObject* hit) const {
    PointerEventData e;
    e.pointerId = p.id;
    e.button = p.button;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pointerCurrentRaycast = hit;
    e.pointerPress = p.press.Get();
    e.pointerDrag = p.drag.Get();
    e.dragging = p.dragging;
    e.eligibleForClick = p.eligibleForClick;
    // No double clicks are counted.
    e.clickCount = 1;
    return e;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.Get() == object) return;
    GameObject* old = selected_.Get();
    // Set before the handlers run, so OnDeselect already sees the new selection. If it selects
    // something else, the check below skips the outdated OnSelect.
    selected_ = object;
    if (old)
        Send<Selectable>(old, "OnDeselect", [](Selectable& s) { s.OnDeselect(); });
    if (object && selected_.Get() == object)
        Send<Selectable>(object, "OnSelect", [](Selectable& s) { s.OnSelect(); });
}

void EventSystem::Press(Pointer& p, Vec2 at, PointerButton button) {
    // A second press without a release first ends the old one at the new position, so its handlers
    // still get their pointer-up and end-drag.
    if (p.pressed) Release(p, at);
    RefreshLayout();
    GameObject* hit = TopObject(at);
    p.pressed = true;
    p.button = button;
    p.position = p.pressPosition = at;
    p.dragging = false;
    p.eligibleForClick = true;

    // Left presses alone change the selection. Pressing empty space, or something with no
    // Selectable on it or above it, clears it.
    if (button == PointerButton::Left) SetSelectedGameObject(hit ? FindHandler<Selectable>(hit) : nullptr);

    GameObject* target = FindHandler<IPointerDownHandler>(hit);
    // The nearest pointer-down handler takes the press, with a click handler as fallback. Release
    // compares against this object to decide on a click.
    p.press = target ? target : FindHandler<IPointerClickHandler>(hit);
    p.rawPress = hit;
    p.drag = FindHandler<IDragHandler>(hit);
    if (target) {
        auto e = Data(p, Vec2(0), hit);
        Send<IPointerDownHandler>(target, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }
}

void EventSystem::Move(Pointer& p, Vec2 at) {
    Vec2 delta = at - p.position;
    // Kept current without a press too, so the next delta starts from the right place.
    p.position = at;
    if (!p.pressed) return;
    GameObject* drag = p.drag.Get();
    if (!drag) return;
    // Measured from the press point, not the last position, so slow movement adds up to a drag.
    if (!p.dragging && glm::length(at - p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        auto e = Data(p, delta, nullptr);
        Send<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // When another object takes the drag, such as a scrolling parent around a button, the
        // pressed one gets its pointer-up now and loses the press, so it is not clicked on
        // release.
        if (GameObject* press = p.press.Get(); press && press != drag) {
            auto up = Data(p, delta, nullptr);
            Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            p.press = nullptr;
        }
        // A press on the dragged object itself survives, so it can still be clicked after the
        // drag.
        p.eligibleForClick = p.press.Get() != nullptr;
    }
    // The frame that begins a drag also sends its first OnDrag. The drag object is fetched again
    // because OnBeginDrag may have destroyed it.
    if (p.dragging && delta != Vec2(0) && (drag = p.drag.Get())) {
        auto e = Data(p, delta, nullptr);
        Send<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::Release(Pointer& p, Vec2 at) {
    if (!p.pressed) return;
    // Moves to the release point first, so a jump past the threshold still sends the begin-drag
    // and drag events before the end.
    Move(p, at);
    RefreshLayout();
    GameObject* hit = TopObject(at);
    auto e = Data(p, Vec2(0), hit);
    if (GameObject* press = p.press.Get()) {
        Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // The click needs the release over the pressed object or a child whose nearest click
        // handler is that object. Letting go elsewhere sends the pointer-up alone.
        if (p.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
            Send<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (GameObject* drag = p.drag.Get(); drag && p.dragging)
        Send<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    // Cleared last, since the handlers above still read the press and drag targets.
    p.press = p.rawPress = p.drag = nullptr;
}

void EventSystem::PressAt(Vec2 screen, PointerButton button) { Press(scripted_, screen, button); }
void EventSystem::DragTo(Vec2 screen) { Move(scripted_, screen); }
void EventSystem::ReleaseAt(Vec2 screen) { Release(scripted_, screen); }
void EventSystem::ClickAt(Vec2 screen) {
    Press(scripted_, screen, PointerButton::Left);
    Release(scripted_, screen);
}

void EventSystem::BeginFrame() {
    RefreshLayout();
    auto* in = Engine::Current().GetSystem<InputSystem>();
    if (!in) return;
    if (readInputPointer) {
        Vec2 at = in->pointerPosition();
        if (in->GetMouseButtonDown(0)) Press(mouse_, at, PointerButton::Left);
        // Tested apart from the press, so a button pressed and released within one frame still
        // makes a click.
        if (in->GetMouseButtonUp(0)) Release(mouse_, at);
        else if (mouse_.pressed) Move(mouse_, at);
        else mouse_.position = at;
    }
    FeedFocusedField();
}

void EventSystem::FeedFocusedField() {
    GameObject* sel = selected_.Get();
    if (!sel) return;
    auto* field = sel->GetComponent<InputField>();
    if (!field || !field->isFocused()) return;
    // Dereferenced without a test because BeginFrame returns early when there is no input system.
    auto& in = *Engine::Current().GetSystem<InputSystem>();
    // Typed text can run code that destroys the field, so the weak reference is checked before the
    // Backspace and Return keys are handled.
    WeakRef<InputField> ref(field);
    Engine::Current().Invoke(field, "text input", [&] {
        if (!in.inputString().empty()) field->TypeText(in.inputString());
        if (ref && in.GetKeyDown(KeyCode::Backspace)) field->Backspace();
        if (ref && in.GetKeyDown(KeyCode::Return)) field->Submit();
    });
}

// A second pass after BeginFrame's picks up UI changes made between the two hooks.
void EventSystem::LateFrame() { RefreshLayout(); }

} // namespace engine
