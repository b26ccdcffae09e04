/*
 * Draws UI widgets in a hidden window, reads the pixels back and checks colours at single points
 * and pixel counts over areas. A test opens a UiScene, builds widgets through Rect or MakeImage,
 * and calls Render, which steps the engine, presents and fills px. At, AtCentre and Count read
 * that buffer, so they are valid only after Render and show the frame as it was then. Both widgets
 * and probes are placed relative to the screen centre with y pointing up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Both are even, so the screen centre lies on a border between pixels and a centred rect of even
// size covers whole pixels: 100 wide means columns 110 to 209.
constexpr int kW = 320, kH = 240;

struct Rgb {
    int r, g, b;
    // Allows a little more than pure black, so slight rounding does not count as something drawn.
    bool Background() const { return r < 8 && g < 8 && b < 8; }
};

// A hidden 320×240 window (no camera: the screen clears to black) and a canvas whose
// units are pixels, centred on the screen.
struct UiScene {
    // rs is initialised from eng, so their order matters.
    Engine eng;
    RenderSystem& rs = RenderSystem::Of(eng);
    // Null until Open succeeds; the component lives on an object of eng.
    Canvas* canvas = nullptr;
    // The last frame read back, four bytes to a pixel with the bottom row first. Empty until
    // Render has run.
    std::vector<uint8_t> px;

    bool Open() {
        WindowSettings ws;
        ws.width = kW;
        ws.height = kH;
        ws.hidden = true;
        ws.vsync = false;
        ws.targetFps = 0;
        // Leaves before the canvas exists, so a test must skip on false and not go on to Rect,
        // which uses the canvas.
        if (!rs.CreateWindow(ws)) return false;
        auto* go = eng.CreateGameObject("Canvas");
        canvas = go->AddComponent<Canvas>();
        canvas->referenceResolution = {kW, kH};
        return true;
    }
    // A rect centred `centre` pixels from the screen centre.
    RectTransform& Rect(const char* name, Vec2 centre, Vec2 size) {
        auto* go = eng.CreateGameObject(name, &canvas->transform());
        auto& rt = RectTransform::Of(*go);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return rt;
    }
    Image* MakeImage(const char* name, Vec2 centre, Vec2 size, Color c) {
        auto* img = Rect(name, centre, size).gameObject().AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function,
    // and the calling test goes on.
    void Render(const char* shot) {
        eng.Step(1 / 60.f);
        rs.Present();
        int w = 0, h = 0;
        px = rs.ReadScreen(w, h);
        // At and Count compute offsets from kW and kH, so a screen of another size would make them
        // read the wrong pixels.
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        // Pictures are saved only when the variable is set. Tests that loop over cases pass the
        // same name for each one.
        if (const char* dir = std::getenv("FERNWICK_SHOT_DIR")) rs.SaveScreenshot(std::string(dir) + "/" + shot + ".png");
    }
    // x, y in pixels from the bottom-left.
    Rgb At(int x, int y) const {
        // Rows are kW pixels of 4 bytes, so At(1, 2) starts at (2 * 320 + 1) * 4 = 2564. Nothing
        // checks the range: x and y must lie within the window.
        const uint8_t* p = &px[(size_t(y) * kW + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Screen pixel of a point given from the screen centre.
    Rgb AtCentre(float dx, float dy) const { return At(int(kW / 2 + dx), int(kH / 2 + dy)); }
    // Pixels matching `pred` inside [x0, x1) × [y0, y1), screen-centre coordinates.
    template <class P> int Count(int x0, int y0, int x1, int y1, P pred) const {
        int n = 0;
        // The upper bounds are left out, so -50 to 50 visits x = 110 to 209, exactly 100 columns.
        // The area must stay on screen, as At does not check.
        for (int y = kH / 2 + y0; y < kH / 2 + y1; ++y)
            for (int x = kW / 2 + x0; x < kW / 2 + x1; ++x) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
};

// Expands in the test body itself, since GTEST_SKIP returns from the function around it. Within a
// loop it ends the whole test and not just the current case.
#define OPEN_OR_SKIP(scene) \
    if (!(scene).Open()) GTEST_SKIP() << "no OpenGL 3.3 context could be created here (SDL_VIDEODRIVER=offscreen)"

// Strict enough that a half-blended edge pixel, at around 128, counts neither as red nor as
// background.
bool IsRed(Rgb c) { return c.r > 240 && c.g < 16 && c.b < 16; }
bool IsGreen(Rgb c) { return c.g > 240 && c.r < 16 && c.b < 16; }

} // namespace

TEST(UiDraw, ImageShowsItsColourInsideItsRectAndNothingOutside) {
    UiScene s;
    OPEN_OR_SKIP(s);
    s.MakeImage("Red", {0, 0}, {100, 60}, Color::Red());
    s.Render("ui_image");
    EXPECT_TRUE(IsRed(s.AtCentre(0, 0)));
    EXPECT_TRUE(IsRed(s.AtCentre(-49, -29)));
    EXPECT_TRUE(IsRed(s.AtCentre(49, 29)));
    EXPECT_TRUE(s.AtCentre(-52, 0).Background());
    EXPECT_TRUE(s.AtCentre(0, 32).Background());
    // The counted area is 10 pixels larger on each side than the rect, so exactly 6000 red pixels
    // means that nothing is missing, blended at the edges or spilled outside.
    EXPECT_EQ(s.Count(-60, -40, 60, 40, IsRed), 100 * 60);
}

TEST(UiDraw, UpIsUpOnScreenAndTheCanvasScaleAppliesToRects) {
    UiScene s;
    OPEN_OR_SKIP(s);
    // Half the reference resolution: every canvas unit is two pixels.
    s.canvas->referenceResolution = {kW / 2, kH / 2};
    auto& rt = s.MakeImage("TopLeft", {0, 0}, {20, 10}, Color::Green())->rectTransform();
    // Anchors and pivot all sit at the top left, y = 1 being the top, so the rect hangs from the
    // corner of the screen.
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    s.Render("ui_top_left");
    // 40×20 pixels in the top-left corner; rows are read bottom first.
    EXPECT_TRUE(IsGreen(s.At(1, kH - 2)));
    // The 20×10 units cover columns 0 to 39 and rows 220 to 239. This probe at (38, 221) is just
    // inside the far corner, while column 42 and row 218 below are just outside.
    EXPECT_TRUE(IsGreen(s.At(38, kH - 19)));
    EXPECT_TRUE(s.At(42, kH - 2).Background());
    EXPECT_TRUE(s.At(1, kH - 22).Background());
    EXPECT_TRUE(s.At(1, 1).Background());
}

TEST(UiDraw, FilledImageCoversItsFillAmountOfTheRect) {
    struct Case {
        const char* what;
        FillMethod method;
        // Its meaning depends on the method: in these cases 0 is the left edge for Horizontal but
        // the bottom for Vertical and Radial360, 1 is the right edge, and 2 is the top.
        int origin;
        float amount;
        Vec2 inside, outside;  // probes from the rect's centre
    } cases[] = {
        {"horizontal half from the left", FillMethod::Horizontal, 0, 0.5f, {-20, 0}, {20, 0}},
        {"horizontal quarter from the right", FillMethod::Horizontal, 1, 0.25f, {35, 0}, {0, 0}},
        {"vertical quarter from the bottom", FillMethod::Vertical, 0, 0.25f, {0, -35}, {0, 0}},
        // Clockwise from the bottom: the first quarter turn covers the lower-left quadrant.
        {"radial quarter from the bottom", FillMethod::Radial360, 0, 0.25f, {-20, -20}, {20, -20}},
        {"radial three quarters from the top", FillMethod::Radial360, 2, 0.75f, {20, -20}, {-20, 20}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene s;
        OPEN_OR_SKIP(s);
        auto* img = s.MakeImage("Fill", {0, 0}, {80, 80}, Color::Green());
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        s.Render("ui_fill");
        // The share of the rect's 6400 pixels that are green: a quarter is 1600. The tolerance of
        // 0.02, or 128 pixels, leaves room for blended pixels along the fill's edge.
        float covered = float(s.Count(-40, -40, 40, 40, IsGreen)) / (80 * 80);
        EXPECT_NEAR(covered, c.amount, 0.02f);
        EXPECT_EQ(s.Count(-50, -50, 50, 50, IsGreen), s.Count(-40, -40, 40, 40, IsGreen)) << "fill leaks out of the rect";
        // The area alone would not notice a fill from the wrong side. Three quarters clockwise
        // from the top, for instance, must leave just the upper-left quadrant empty.
        EXPECT_TRUE(IsGreen(s.AtCentre(c.inside.x, c.inside.y)));
        EXPECT_TRUE(s.AtCentre(c.outside.x, c.outside.y).Background());
    }
}

TEST(UiDraw, TextPutsPixelsInsideItsRectOnlyOnTheAlignedSide) {
    struct Case {
        TextAnchor anchor;
        bool left, top;
    } cases[] = {{TextAnchor::UpperLeft, true, true}, {TextAnchor::LowerRight, false, false}};
    for (auto& c : cases) {
        UiScene s;
        OPEN_OR_SKIP(s);
        auto* t = s.Rect("Label", {0, 0}, {200, 100}).gameObject().AddComponent<Text>();
        t->text = "Hello";
        t->font = "DejaVuSans";
        t->fontSize = 20;
        t->alignment = c.anchor;
        s.Render("ui_text");
        auto lit = [](Rgb p) { return !p.Background(); };
        int inside = s.Count(-100, -50, 100, 50, lit);
        // Without this, an empty picture would pass the next check, as both counts would be 0.
        EXPECT_GT(inside, 50);
        EXPECT_EQ(s.Count(-120, -70, 120, 70, lit), inside) << "text drawn outside its rect";
        // Each half is compared with the whole: if they are equal, every lit pixel lies on that
        // side.
        int leftHalf = s.Count(-100, -50, 0, 50, lit), topHalf = s.Count(-100, 0, 100, 50, lit);
        EXPECT_EQ(leftHalf == inside, c.left);
        EXPECT_EQ(topHalf == inside, c.top);
    }
}

TEST(UiDraw, TextLineBreaksStackLinesDownward) {
    UiScene s;
    OPEN_OR_SKIP(s);
    auto* t = s.Rect("Label", {0, 0}, {200, 100}).gameObject().AddComponent<Text>();
    t->text = "One\nTwo";
    t->fontSize = 20;
    t->alignment = TextAnchor::MiddleCenter;
    s.Render("ui_lines");
    auto lit = [](Rgb p) { return !p.Background(); };
    // The four rows around the middle are left out, so a pixel near the border between the lines
    // counts for neither. y points up, so the first line has the positive range.
    EXPECT_GT(s.Count(-100, 2, 100, 50, lit), 30) << "first line above the middle";
    EXPECT_GT(s.Count(-100, -50, 100, -2, lit), 30) << "second line below it";
}

TEST(UiDraw, ChineseTextIsDrawnWithTheChineseFontsGlyphs) {
    UiScene s;
    OPEN_OR_SKIP(s);
    // Without the face there would be no glyphs to stand in, so the test is skipped rather than
    // failed.
    if (!FontAtlas::Shared().HasFace(FontFace::Cjk))
        GTEST_SKIP() << "WenQuanYi Micro Hei is not installed (fonts-wqy-microhei)";
    auto* t = s.Rect("Label", {0, 0}, {200, 60}).gameObject().AddComponent<Text>();
    t->text = "金币";  // from the Chinese table
    // Asked for the Latin font, which lacks these glyphs: the Chinese one stands in.
    t->font = "DejaVuSans";
    t->fontSize = 30;
    s.Render("ui_chinese");
    EXPECT_TRUE(FontAtlas::Shared().GetGlyph(FontFace::Latin, 30, U'金').found);
    EXPECT_GT(s.Count(-100, -30, 100, 30, [](Rgb p) { return !p.Background(); }), 100);
}

TEST(UiDraw, WidgetTintMultipliesItsGraphicAndDisabledGraphicsAreNotDrawn) {
    UiScene s;
    OPEN_OR_SKIP(s);
    auto* img = s.MakeImage("Button", {-60, 0}, {40, 40}, Color{1, 1, 0, 1});
    auto* b = img->gameObject().AddComponent<Button>();
    b->colors.normalColor = {0.5f, 1, 1, 1};
    s.MakeImage("Off", {60, 0}, {40, 40}, Color::Red())->SetEnabled(false);
    s.Render("ui_tint");
    Rgb c = s.AtCentre(-60, 0);
    // Yellow (1, 1, 0) times the tint (0.5, 1, 1) gives (0.5, 1, 0), about 128, 255 and 0 in
    // bytes.
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_GT(c.g, 250);
    EXPECT_LT(c.b, 5);
    EXPECT_TRUE(s.AtCentre(60, 0).Background());
}

TEST(UiDraw, RawImageShowsItsTextureUprightAndACameraTarget) {
    UiScene s;
    OPEN_OR_SKIP(s);
    auto tex = std::make_shared<Texture2D>(2, 2, Color{0, 0, 1, 1});
    // Point sampling keeps the two rows as flat bands; with blending the probes could pick up a
    // mix of blue and yellow.
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 1, Color{1, 1, 0, 1});
    tex->SetPixel(1, 1, Color{1, 1, 0, 1});
    tex->Apply();
    auto* raw = s.Rect("Picture", {-60, 0}, {40, 40}).gameObject().AddComponent<RawImage>();
    // The widget is given an id and not a pointer. The local shared pointer keeps the texture
    // alive until the test ends.
    raw->texture = TextureRegistry::IdOf(tex);

    auto target = std::make_shared<RenderTexture>(64, 64);
    auto* camGo = s.eng.CreateGameObject("TargetCam");
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    // The scene has nothing for this camera to show, so the clear colour alone should fill the
    // target.
    cam->backgroundColor = Color::Green();
    cam->targetTexture = target;
    auto* view = s.Rect("View", {60, 0}, {40, 40}).gameObject().AddComponent<RawImage>();
    view->texture = TextureRegistry::IdOf(target);
    s.Render("ui_raw");
    // Pixel row 1 (yellow) is the texture's top.
    Rgb top = s.AtCentre(-60, 10), bottom = s.AtCentre(-60, -10);
    // The picture is 40 pixels high and each texture row takes 20 of them, so the probes at +10
    // and -10 fall in the middle of their bands.
    EXPECT_TRUE(top.r > 240 && top.g > 240 && top.b < 16);
    EXPECT_TRUE(bottom.b > 240 && bottom.r < 16);
    EXPECT_TRUE(IsGreen(s.AtCentre(60, 0)));
}

// Crisp means drawn at its own size: the ink of a glyph is exactly as large as the bitmap the
// atlas rendered for that size (Latin, Cyrillic and Chinese alike), and a row through the
// stems of an "H" crosses each edge in at most one partly covered pixel (a text scaled from
// another size smears edges over several).
TEST(UiDraw, TextIsDrawnPixelForPixelAtTheSizeItIsShown) {
    struct Case {
        const char* text;
        char32_t cp;
        const char* font;
        FontFace face;
    } cases[] = {{"H", U'H', "DejaVuSans", FontFace::Latin},
                 {"Ж", U'Ж', "DejaVuSans", FontFace::Latin},
                 {"金", U'金', "WenQuanYiMicroHei", FontFace::Cjk}};
    for (const Case& c : cases)
        for (int size : {12, 28, 72}) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(size));
            UiScene s;
            OPEN_OR_SKIP(s);
            // Skipping leaves both loops. With the Chinese case last, the Latin and Cyrillic ones
            // have already run by then.
            if (!FontAtlas::Shared().HasFace(c.face)) GTEST_SKIP() << "font not installed";
            auto* t = s.Rect("Label", {0, 0}, {300, 200}).gameObject().AddComponent<Text>();
            t->text = c.text;
            t->font = c.font;
            t->fontSize = size;
            t->alignment = TextAnchor::MiddleCenter;
            s.Render("ui_crisp");
            // Red alone stands for brightness, which works as long as the text's colour has a
            // strong red part.
            auto lum = [&](int x, int y) { return s.At(x, y).r; };
            // Starts as an inside-out box, so the first lit pixel sets all four sides. Rows count
            // upward, hence top takes the maximum.
            int top = -1, bottom = kH, left = kW, right = -1;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (lum(x, y) > 8) {
                        top = std::max(top, y);
                        bottom = std::min(bottom, y);
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            // With nothing lit the box is still inside out and its size means nothing, so the case
            // must stop here.
            ASSERT_GE(top, 0) << "nothing drawn";
            const Glyph& g = FontAtlas::Shared().GetGlyph(c.face, size, c.cp);
            // The bitmap may carry a faint edge row the threshold leaves out.
            EXPECT_NEAR(top - bottom + 1, g.height, 1);
            EXPECT_NEAR(right - left + 1, g.width, 1);
            // The edge count below assumes two upright stems, which only the "H" has among these
            // glyphs.
            if (c.cp != U'H') continue;
            int row = bottom + (top - bottom) / 4;  // below the bar: through the two stems only
            int partial = 0;
            // Counts pixels that are neither background nor nearly full brightness, that is values
            // from 9 to 246.
            for (int x = left; x <= right; ++x) partial += lum(x, row) > 8 && lum(x, row) < 247 ? 1 : 0;
            // Two stems with two edges each make four edges, with one partly covered pixel allowed
            // for each.
            EXPECT_LE(partial, 4) << "edges smeared along row " << row;
        }
}
