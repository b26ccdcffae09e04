/*
 * Checks where rectangles end up, from a single anchored rect to rows and columns placed by layout
 * groups. Expected numbers are worked out by hand for an 800×600 screen whose canvas units are
 * pixels, with the origin at the bottom left, so a rect centred on the canvas has its middle at
 * (400, 300). Rects are read straight after a setter, while layout groups need either a forced
 * rebuild or a frame before their children are read. The last test plays those two routes against
 * each other, so the per-frame pass cannot drift from the full rebuild.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace uitest;

namespace {
// Compares with a tolerance of a thousandth of a unit, since anchors and scales go through float
// arithmetic. The text names the table row that failed.
void ExpectRect(const Rect& r, const Rect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}
} // namespace

TEST(RectTransform, AnchorsPivotPositionAndSizeGiveTheRect) {
    // The local rect is measured from the pivot, the screen rect from the screen's bottom-left
    // corner. Size is added to the span between the anchors: stretched over 800×600, a size of -20
    // gives 780×580. For the top-right corner, the pivot sits at (800 - 5, 600 - 5), and a 50×50
    // rect hanging down and left from it starts at (745, 545).
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect local, screen;
    } cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {350, 275, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {-390, -290, 780, 580},
         {10, 10, 780, 580}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {0, 0, 30, 40}, {10, 20, 30, 40}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {-50, -50, 50, 50}, {745, 545, 50, 50}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {-400, -60, 800, 60}, {0, 540, 800, 60}},
        {"quarter-filled bar", {0, 0}, {.25f, 1}, {0, .5f}, {0, 0}, {0, 0}, {0, -300, 200, 600}, {0, 0, 200, 600}},
    };
    for (auto& c : cases) {
        Engine eng;
        auto* canvas = MakeCanvas(eng);
        auto* go = eng.CreateGameObject("R", &canvas->transform());
        auto& rt = RectTransform::Of(*go);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.size);
        rt.SetAnchoredPosition(c.position);
        ExpectRect(rt.rect(), c.local, c.what);
        ExpectRect(rt.screenRect(), c.screen, c.what);
    }
}

TEST(RectTransform, NestedRectsFollowTheirParentsAndScale) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* panel = MakeRect(eng, canvas->transform(), "Panel", {100, 0}, {200, 100});
    auto* child = MakeRect(eng, panel->transform(), "Child", {0, 0}, {0, 0});
    // The child was made with zero size and offset, so stretching its anchors makes it fill the
    // panel exactly.
    child->SetAnchors({0, 0}, {1, 1});
    ExpectRect(child->screenRect(), {400, 250, 200, 100}, "inside the panel");
    // Scaling works about the panel's pivot, which is its centre at (500, 300). Half of 200×100
    // around that point starts at (450, 275).
    panel->transform().SetLocalScale(0.5f);
    ExpectRect(child->screenRect(), {450, 275, 100, 50}, "scaled with the panel");
}

TEST(Canvas, ScaleWithScreenSizeBlendsWidthAndHeight) {
    // A match of 0 follows the width, 1 the height. Halfway, ratios of 2 and 1 give the square
    // root of 2 and not 1.5, so the blend is geometric: 2^0.5 × 1^0.5.
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {{800, 600, 0, 1}, {1600, 1200, 0, 2}, {1600, 600, 0, 2}, {1600, 600, 1, 1}, {1600, 600, .5f, 1.41421f}};
    for (auto& c : cases) {
        Engine eng;
        auto* canvas = MakeCanvas(eng);
        // Has to follow MakeCanvas, which sets the screen to 800×600 itself. No frame is run
        // afterwards, so the scale must come from the current size.
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
        // The canvas always covers the screen.
        ExpectRect(canvas->rectTransform().screenRect(), {0, 0, float(c.w), float(c.h)}, "canvas");
    }
}

TEST(RectTransform, ScreenResizeKeepsAnchoredPositionAndMovesThePixels) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    auto* go = eng.CreateGameObject("Corner", &canvas->transform());
    auto& rt = RectTransform::Of(*go);
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetPivot({1, 1});
    rt.SetSizeDelta({50, 50});
    EXPECT_NEAR(rt.screenRect().xMax(), 800, 1e-3);
    // The rect hangs from the top-right corner with no offset, so its edges go to the new 1000 and
    // 700 at once, while the stored position stays zero.
    Screen::SetSize(1000, 700);
    EXPECT_NEAR(rt.screenRect().xMax(), 1000, 1e-3);
    EXPECT_NEAR(rt.screenRect().yMax(), 700, 1e-3);
    EXPECT_EQ(rt.anchoredPosition(), Vec2(0, 0));
}

TEST(RectTransform, MovingTheTransformUpdatesAnchoredPosition) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* rt = MakeRect(eng, canvas->transform(), "Icon", {0, 0}, {10, 10});
    rt->transform().SetPosition({500, 400, 0});  // world = pixels under the canvas
    // The anchors are at the canvas centre, (400, 300), so a world position of (500, 400) reads
    // back as (100, 100). Setting (-100, 0) goes the other way, to (300, 300).
    EXPECT_EQ(rt->anchoredPosition(), Vec2(100, 100));
    rt->SetAnchoredPosition({-100, 0});
    EXPECT_EQ(rt->transform().position(), Vec3(300, 300, 0));
}

TEST(RectTransform, NonFiniteValuesAreLoggedOnceAndIgnored) {
    Engine eng;
    LogCapture log;
    auto* canvas = MakeCanvas(eng);
    auto* rt = MakeRect(eng, canvas->transform(), "Odd", {5, 5}, {10, 10});
    // Three bad calls in a row but one warning; the rejected screen size below adds the second.
    // Both leave the earlier values in place.
    for (int i = 0; i < 3; ++i) rt->SetAnchoredPosition({std::nanf(""), 0});
    Screen::SetSize(0, -5);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(5, 5));
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(LayoutGroup, RowWithControlledWidthsSharesTheSpace) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    // On screen the row covers 240 to 560 across and 250 to 350 up; the expected positions below
    // start from these edges.
    auto* row = MakeRect(eng, canvas->transform(), "Row", {0, 0}, {320, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 10;
    group->childControlWidth = true;
    group->childControlHeight = true;
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) kids[i] = MakeRect(eng, row->transform(), "Item", {0, 0}, {40, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // 320 - 20 padding - 20 spacing = 280 → 93.33 each, full height minus padding.
    for (int i = 0; i < 3; ++i) {
        Rect r = kids[i]->screenRect();
        EXPECT_NEAR(r.width, 280.f / 3, 1e-3);
        EXPECT_NEAR(r.height, 90, 1e-3);
        // The third child starts at 250 + 2 × 103.33 = 456.67 and ends at 550, which leaves the
        // right padding of 10 before the row's edge.
        EXPECT_NEAR(r.x, 240 + 10 + i * (280.f / 3 + 10), 1e-3);
        EXPECT_NEAR(r.yMax(), 350 - 5, 1e-3);
    }

    // Releasing control: children keep their size and are spread over the row.
    group->childControlWidth = false;
    group->childControlHeight = false;
    // The layout has overwritten the sizes while it controlled them, so they are set back by hand;
    // giving up control does not restore them.
    for (auto* k : kids) k->SetSizeDelta({40, 40});
    // An inactive child takes neither a slot nor a gap, which leaves (320 - 20 - 10) / 2 = 145 for
    // each of the other two.
    kids[1]->gameObject().SetActive(false);
    eng.Step(1 / 60.f);
    EXPECT_NEAR(kids[0]->screenRect().width, 40, 1e-3);
    // Two slots of 145: each child at the start of its slot.
    EXPECT_NEAR(kids[0]->screenRect().x, 250, 1e-3);
    EXPECT_NEAR(kids[2]->screenRect().x, 250 + 145 + 10, 1e-3);
}

TEST(LayoutGroup, ColumnStacksFromTheTopAndHonoursLayoutElements) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* col = MakeRect(eng, canvas->transform(), "Column", {0, 0}, {100, 300});
    auto* group = col->gameObject().AddComponent<VerticalLayoutGroup>();
    // A and B need 80 of the column's 300 units. With expansion on, the other 220 would be shared
    // out and the heights below would not be the preferred ones.
    group->childForceExpandHeight = false;
    group->childControlHeight = true;
    auto* a = MakeRect(eng, col->transform(), "A", {0, 0}, {100, 10});
    auto* ignored = MakeRect(eng, col->transform(), "Ignored", {7, 7}, {5, 5});
    auto* b = MakeRect(eng, col->transform(), "B", {0, 0}, {100, 10});
    a->gameObject().AddComponent<LayoutElement>()->preferredHeight = 50;
    b->gameObject().AddComponent<LayoutElement>()->preferredHeight = 30;
    ignored->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*col);
    EXPECT_NEAR(a->screenRect().yMax(), 450, 1e-3);
    EXPECT_NEAR(a->screenRect().height, 50, 1e-3);
    // B starts right where A ends, 450 - 50. The ignored rect sits between them in the hierarchy
    // but takes no room, and keeps the position it was given.
    EXPECT_NEAR(b->screenRect().yMax(), 400, 1e-3);
    EXPECT_NEAR(b->screenRect().height, 30, 1e-3);
    EXPECT_EQ(ignored->anchoredPosition(), Vec2(7, 7));
}

// The frame's layout pass only redoes what changed; after each kind of change, one frame must
// leave every rect where a full rebuild would put it, and where it was before the change.
TEST(LayoutGroup, EachKindOfChangeIsLaidOutByTheNextFrameAsAFullRebuildWould) {
    using Kids = std::vector<RectTransform*>;
    // A change gets whatever it may touch: the row, its three children and a spare rect that
    // starts outside the row.
    struct Case {
        const char* what;
        std::function<void(Engine&, RectTransform& row, Kids& kids, RectTransform& spare)> change;
    };
    const Case cases[] = {
        {"a child switched off", [](Engine&, RectTransform&, Kids& kids, RectTransform&) { kids[1]->gameObject().SetActive(false); }},
        {"a child resized", [](Engine&, RectTransform&, Kids& kids, RectTransform&) { kids[0]->SetSizeDelta({90, 40}); }},
        {"children reordered", [](Engine&, RectTransform&, Kids& kids, RectTransform&) { kids[2]->transform().SetAsFirstSibling(); }},
        {"a rect moved into the row", [](Engine&, RectTransform& row, Kids&, RectTransform& spare) { spare.transform().SetParent(&row.transform(), false); }},
        {"a layout element added", [](Engine&, RectTransform&, Kids& kids, RectTransform&) {
             kids[0]->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
         }},
        {"the screen resized", [](Engine&, RectTransform&, Kids&, RectTransform&) { Screen::SetSize(1024, 768); }},
        {"the row's left edge moved", [](Engine&, RectTransform& row, Kids&, RectTransform&) {
             // Only the left edge moves, from 50 to 200, while the right stays at 750. The row's
             // middle goes from 400 to 475 and the centred children have to follow.
             row.SetOffsetMin({200, row.offsetMin().y});
         }},
    };
    for (const auto& c : cases) {
        Engine eng;
        auto* canvas = MakeCanvas(eng);
        auto* row = MakeRect(eng, canvas->transform(), "Row", {0, 0}, {400, 100});
        row->SetAnchors({0, 0.5f}, {1, 0.5f});
        // Stretched across the canvas with 100 taken off, the row is 700 wide. Its width thus
        // depends on the screen, which the resize case needs.
        row->SetSizeDelta({-100, 100});
        auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        group->childForceExpandWidth = false;
        group->spacing = 10;
        // With the children centred as a group, a change in their total width shifts the whole
        // group, so it shows up in children that were not touched themselves.
        group->childAlignment = TextAnchor::MiddleCenter;
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 3; ++i) kids.push_back(MakeRect(eng, row->transform(), "Item", {0, 0}, {40 + 10.f * i, 40}));
        auto* spare = MakeRect(eng, canvas->transform(), "Spare", {0, -200}, {30, 30});
        // Lets the layout settle, so that the frame after the change has only that change to deal
        // with.
        for (int i = 0; i < 3; ++i) eng.Step(1 / 60.f);
        std::vector<Rect> before;
        for (auto* k : kids) before.push_back(k->screenRect());

        c.change(eng, *row, kids, *spare);
        eng.Step(1 / 60.f);
        // The children come first and the spare last, so an index into kids is also valid for the
        // stepped rects.
        std::vector<RectTransform*> all = kids;
        all.push_back(spare);
        std::vector<Rect> stepped;
        for (auto* k : all) stepped.push_back(k->screenRect());
        // Guards against an empty pass: if a change moved nothing, a frame that did no layout at
        // all would still agree with the full rebuild. Switched-off children do not count as
        // moved.
        bool moved = false;
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i]->gameObject().activeInHierarchy() && stepped[i].x != before[i].x) moved = true;
        EXPECT_TRUE(moved) << c.what << ": the change should have moved a child";
        // Must come after the stepped rects are copied, because it lays out the same objects again
        // and the comparison below reads them live.
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
        for (size_t i = 0; i < all.size(); ++i)
            ExpectRect(stepped[i], all[i]->screenRect(), std::string(c.what) + ", rect " + std::to_string(i));
    }
}
