/*
 * Checks how pointer input finds its widget and turns into presses, clicks, drags and scrolling,
 * and how UiEvent keeps its listeners. Most tests build a small canvas and drive the event system
 * directly with ClickAt, PressAt, DragTo and ReleaseAt, which need no frame. One goes through
 * Input instead, where the pointer state is acted on when the engine steps. Results are read from
 * click counters, a recorder of handler calls or the scroll position.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {
constexpr float kDt = 1 / 60.f;
// Widgets placed at offset {0, 0} on the canvas lie under this point.
const Vec2 kCentre{400, 300};

struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> calls;
    Vec2 dragged{0};
    void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    // Adds up the movement instead of logging a call, so the order checked in calls does not
    // depend on how many drag steps there were.
    void OnDrag(PointerEventData& e) override { dragged += e.delta; }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};
} // namespace

TEST(EventSystem, ClickGoesToTheLastSiblingAndFollowsSiblingOrder) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    int below = 0, above = 0;
    auto* first = MakeButton(eng, canvas->transform(), "First", {0, 0}, {100, 100}, &below);
    MakeButton(eng, canvas->transform(), "Second", {20, 0}, {100, 100}, &above);
    // The buttons are 100 wide and 20 apart, so both cover the centre. The later sibling lies on
    // top and takes the click alone.
    EventSystem::Get().ClickAt(kCentre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    first->transform().SetAsLastSibling();
    EventSystem::Get().ClickAt(kCentre);
    EXPECT_EQ(below, 1);
    // Only the first covers this point.
    EventSystem::Get().ClickAt({355, 300});
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 1);
}

TEST(EventSystem, WhatTheTopmostWidgetDoesDecidesTheClick) {
    struct Case {
        const char* what;
        void (*setupTop)(Image& top);
        int belowClicks;
    } cases[] = {
        {"a plain image blocks", [](Image&) {}, 0},
        {"an image that is no raycast target lets it through", [](Image& i) { i.raycastTarget = false; }, 1},
        {"a disabled image lets it through", [](Image& i) { i.SetEnabled(false); }, 1},
        {"an inactive object lets it through", [](Image& i) { i.gameObject().SetActive(false); }, 1},
        {"a non-interactable button swallows it",
         [](Image& i) { i.gameObject().AddComponent<Button>()->interactable = false; }, 0},
    };
    for (auto& c : cases) {
        Engine eng;
        auto* canvas = MakeCanvas(eng);
        int below = 0;
        MakeButton(eng, canvas->transform(), "Below", {0, 0}, {100, 100}, &below);
        // Made after the button and larger than it, so it covers the click point unless the case
        // takes it out of the way.
        auto* top = MakeImage(eng, canvas->transform(), "Top", {0, 0}, {200, 200});
        c.setupTop(*top);
        EventSystem::Get().ClickAt(kCentre);
        EXPECT_EQ(below, c.belowClicks) << c.what;
    }
}

TEST(EventSystem, NonInteractableButtonIgnoresClicksUntilEnabledAgain) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    int clicks = 0;
    auto* b = MakeButton(eng, canvas->transform(), "Play", {0, 0}, {100, 100}, &clicks);
    // The flag is looked at when the click arrives: this click is dropped, not kept for later, so
    // the total is 1.
    b->interactable = false;
    EventSystem::Get().ClickAt(kCentre);
    b->interactable = true;
    EventSystem::Get().ClickAt(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, HigherSortingOrderCanvasIsOnTop) {
    Engine eng;
    // The popup is created first, so its being on top comes from the sorting order 10 against 0
    // and not from being the later canvas.
    auto* popup = MakeCanvas(eng, "Popup", 10);
    auto* hud = MakeCanvas(eng, "MainCanvas", 0);
    int hudClicks = 0, popupClicks = 0;
    MakeButton(eng, hud->transform(), "HudButton", {0, 0}, {100, 100}, &hudClicks);
    MakeButton(eng, popup->transform(), "Close", {0, 0}, {100, 100}, &popupClicks);
    EventSystem::Get().ClickAt(kCentre);
    EXPECT_EQ(popupClicks, 1);
    popup->gameObject().SetActive(false);
    EventSystem::Get().ClickAt(kCentre);
    EXPECT_EQ(hudClicks, 1);
}

TEST(EventSystem, ClickOnALabelReachesItsButtonAndReleaseElsewhereCancelsIt) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    int clicks = 0;
    auto* b = MakeButton(eng, canvas->transform(), "Buy", {0, 0}, {100, 100}, &clicks);
    // The label is a child lying over the button. A click that hits the text has to be passed up
    // to the parent that handles it.
    auto* label = MakeRect(eng, b->transform(), "Label", {0, 0}, {80, 20})->gameObject().AddComponent<Text>();
    label->text = "Buy";
    auto& es = EventSystem::Get();
    es.ClickAt(kCentre);
    EXPECT_EQ(clicks, 1);
    es.PressAt(kCentre);
    EXPECT_TRUE(b->isPressed());
    // A click needs press and release on the same widget. Letting go elsewhere still has to clear
    // the pressed state, or the button would stay down.
    es.ReleaseAt({10, 10});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, InputPointerPressesButtonsThroughTheFrame) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    int clicks = 0;
    MakeButton(eng, canvas->transform(), "Jump", {0, 0}, {100, 100}, &clicks);
    Input::SetPointer(kCentre, true);
    eng.Step(kDt);
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUI());
    // Pressing alone does not click; the count rises in the frame that sees the release.
    EXPECT_EQ(clicks, 0);
    Input::SetPointer(kCentre, false);
    eng.Step(kDt);
    EXPECT_EQ(clicks, 1);
    Input::SetPointer({10, 10});
    eng.Step(kDt);
    EXPECT_FALSE(EventSystem::Get().IsPointerOverUI());
}

TEST(EventSystem, DragPassesThresholdThenStreamsDeltas) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* area = MakeImage(eng, canvas->transform(), "Area", {0, 0}, {300, 300});
    auto* rec = area->gameObject().AddComponent<Recorder>();
    auto& es = EventSystem::Get();
    es.PressAt(kCentre);
    es.DragTo(kCentre + Vec2(4, 0));  // under the threshold
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"down"}));
    es.DragTo(kCentre + Vec2(30, 0));
    es.DragTo(kCentre + Vec2(30, 20));
    es.ReleaseAt(kCentre + Vec2(30, 20));
    // The release reports "up" before "end", and "begin" appears only once the pointer has moved
    // far enough.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"down", "begin", "up", "end"}));
    // Deltas run from the previous pointer position, not from the press: 30 - 4 = 26 across, then
    // 20 up. The 4 moved under the threshold are not made up later.
    EXPECT_EQ(rec->dragged, Vec2(26, 20));
}

TEST(EventSystem, DraggingAScrollViewCancelsTheButtonUnderThePointer) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* view = MakeImage(eng, canvas->transform(), "Scroll View", {0, 0}, {200, 200});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = MakeRect(eng, view->transform(), "Content", {0, 0}, {200, 600});
    // Stretched across the view's width and hung from its top edge, so an anchored y of 0 is the
    // top and y grows as the content scrolls up.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 600});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    int clicks = 0;
    MakeButton(eng, content->transform(), "Item", {0, -100}, {200, 100}, &clicks);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top

    auto& es = EventSystem::Get();
    es.PressAt(kCentre);
    es.DragTo(kCentre + Vec2(0, 150));
    es.ReleaseAt(kCentre + Vec2(0, 150));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3);
    // The content is 600 high in a view of 200, leaving 400 to scroll. 150 of that is 0.375, and
    // since 1 is the top the position is 1 - 0.375 = 0.625.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.625f, 1e-4);

    // Dragged far past the end, it stops at the bottom.
    es.PressAt(kCentre);
    es.DragTo(kCentre + Vec2(0, 2000));
    es.ReleaseAt(kCentre + Vec2(0, 2000));
    // 400 is the whole scroll range; the rest of the 2000 is discarded.
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

TEST(EventSystem, ThrowingClickHandlerIsLoggedAndTheGameGoesOn) {
    Engine eng;
    LogCapture log;
    auto* canvas = MakeCanvas(eng);
    int clicks = 0;
    auto* b = MakeButton(eng, canvas->transform(), "Bad", {0, 0}, {100, 100}, nullptr);
    b->onClick.AddListener([] { throw std::runtime_error("broken handler"); });
    EventSystem::Get().ClickAt(kCentre);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken handler"));
    // The throwing listener has to go first, so that the second click shows the button itself
    // still works after the failure.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { ++clicks; });
    EventSystem::Get().ClickAt(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST(UiEvent, RemoveAllListenersKeepsPersistentOnesAndRemoveListenerTakesOne) {
    struct Owner {
        int hits = 0;
        void Hit() { ++hits; }
    } owner;
    UiEvent<> e;
    int persistent = 0, runtime = 0;
    e.AddPersistentListener([&] { ++persistent; });
    e.AddListener([&] { ++runtime; });
    e.AddListener(&owner, &Owner::Hit);
    e.AddListener(&owner, &Owner::Hit);
    e.Invoke();
    e.RemoveListener(&owner, &Owner::Hit);
    e.Invoke();
    // The same method may be registered twice and is then called twice. RemoveListener takes away
    // one registration, so the hits are 2 + 1 = 3.
    EXPECT_EQ(owner.hits, 3);
    e.RemoveAllListeners();
    e.Invoke();
    // Persistent listeners survive RemoveAllListeners and hear all three calls, while the runtime
    // one misses the last.
    EXPECT_EQ(persistent, 3);
    EXPECT_EQ(runtime, 2);
}
