/*
 * Checks that glyphs are rendered on demand into shared texture pages, one for each combination of
 * face, size and character, and that text is wrapped and placed from them. Each test builds its
 * own FontAtlas, so its counts start from nothing, and leaves early if a needed font is missing.
 * The atlas tests request glyphs, then compare counts, texture coordinates and page pixels. The
 * layout tests pass the atlas and a TextLayoutRequest to TextLayout::Layout and check the lines,
 * bounds and glyph positions that come back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {
// GTEST_SKIP returns from the enclosing function, so this has to stand directly in a test body;
// inside a helper it would leave only the helper and the test would carry on.
#define NEED_FACE(atlas, face) \
    if (!(atlas).HasFace(face)) GTEST_SKIP() << "font not installed (fonts-dejavu-core, fonts-wqy-microhei)"

// Alpha of the page under a glyph's texture coordinates.
int CoverageAt(const FontAtlas& atlas, const Glyph& g, float fu, float fv) {
    auto page = atlas.Page(g.page);
    // fu and fv run from 0 to 1 across the glyph's own rectangle. On a 1024 page, u0 = 0.25, u1 =
    // 0.3125 and fu = 0.5 give column 288. A fraction of 1 would land one pixel past the glyph.
    int x = int((g.u0 + (g.u1 - g.u0) * fu) * float(FontAtlas::kPageSize));
    int y = int((g.v0 + (g.v1 - g.v0) * fv) * float(FontAtlas::kPageSize));
    // Rows are stored one after another with four bytes a pixel, and alpha is the fourth.
    return page->pixels()[(size_t(y) * FontAtlas::kPageSize + size_t(x)) * 4 + 3];
}
} // namespace

TEST(FontAtlas, EachSizeIsRenderedOnceAndScalesTheGlyphNotTheBitmap) {
    FontAtlas atlas;
    NEED_FACE(atlas, FontFace::Latin);
    // This reference is held while another glyph is added, and its address is compared afterwards,
    // so a glyph must not move when the atlas grows.
    const Glyph& small = atlas.GetGlyph(FontFace::Latin, 12, 'H');
    const Glyph& big = atlas.GetGlyph(FontFace::Latin, 72, 'H');
    EXPECT_EQ(atlas.glyphCount(), 2);
    EXPECT_EQ(atlas.sizeCount(), 2);
    // Asking again renders nothing new and hands back the same glyph.
    EXPECT_EQ(&atlas.GetGlyph(FontFace::Latin, 12, 'H'), &small);
    EXPECT_EQ(atlas.glyphCount(), 2);
    // A glyph six times the size has a bitmap about six times as tall (hinting moves a pixel).
    EXPECT_NEAR(float(big.height) / float(small.height), 6.0f, 0.8f);
    EXPECT_NEAR(big.advance / small.advance, 6.0f, 0.8f);
    // Both the bitmap and its texture coordinates are the glyph's own pixels, 1:1.
    EXPECT_NEAR((big.u1 - big.u0) * FontAtlas::kPageSize, float(big.width), 0.01f);
    EXPECT_NEAR((big.v1 - big.v0) * FontAtlas::kPageSize, float(big.height), 0.01f);
    // The middle of the left stem is ink, the middle of the bar's gap above it is not.
    EXPECT_GT(CoverageAt(atlas, big, 0.08f, 0.5f), 200);
    EXPECT_LT(CoverageAt(atlas, big, 0.5f, 0.85f), 30);
}

TEST(FontAtlas, CyrillicAndChineseGlyphsAreAddedWhenFirstAskedForFromWhicheverFaceHasThem) {
    FontAtlas atlas;
    NEED_FACE(atlas, FontFace::Latin);
    NEED_FACE(atlas, FontFace::Cjk);
    struct Case {
        const char* what;
        FontFace asked;
        char32_t cp;
    } cases[] = {
        {"Cyrillic from the Latin face", FontFace::Latin, U'Ж'},
        {"Chinese asked of the Latin face comes from the Chinese one", FontFace::Latin, U'金'},
        {"Chinese from the Chinese face", FontFace::Cjk, U'币'},
        {"Cyrillic asked of the Chinese face", FontFace::Cjk, U'я'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is taken anew for each case. The four characters differ, so each request must
        // add exactly one glyph, even when it is answered from the other face.
        int before = atlas.glyphCount();
        const Glyph& g = atlas.GetGlyph(c.asked, 24, c.cp);
        EXPECT_EQ(atlas.glyphCount(), before + 1);
        EXPECT_TRUE(g.found);
        EXPECT_GE(g.page, 0);
        EXPECT_GT(g.width, 4);
        EXPECT_GT(g.height, 4);
    }
    // A character no face has still answers, with nothing pretending to be found.
    EXPECT_FALSE(atlas.GetGlyph(FontFace::Latin, 24, char32_t(0x10FFFD)).found);
}

TEST(FontAtlas, AFullPageOpensAnotherAndOddSizesAreClamped) {
    FontAtlas atlas;
    NEED_FACE(atlas, FontFace::Latin);
    // Letters and digits at the largest size: a 1024² page holds about thirty of them.
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp) atlas.GetGlyph(FontFace::Latin, 1000, cp);
    for (char32_t cp = U'a'; cp <= U'z'; ++cp) atlas.GetGlyph(FontFace::Latin, 1000, cp);
    for (char32_t cp = U'0'; cp <= U'9'; ++cp) atlas.GetGlyph(FontFace::Latin, 1000, cp);
    // 26 + 26 + 10 = 62 glyphs, about twice what one page holds.
    EXPECT_GE(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.sizeCount(), 1) << "a size past the largest is the largest";
    // The requests for 1000 were clamped to kMaxPixels, so this finds the '9' that the last loop
    // added at the end, which must lie on the newest page.
    const Glyph& last = atlas.GetGlyph(FontFace::Latin, FontAtlas::kMaxPixels, U'9');
    EXPECT_EQ(last.page, atlas.pageCount() - 1);
    EXPECT_GE(last.u0, 0.0f);
    EXPECT_LE(last.u1, 1.0f);
    EXPECT_GE(last.v0, 0.0f);
    EXPECT_LE(last.v1, 1.0f);
    EXPECT_EQ(FontAtlas::ClampPixels(0), FontAtlas::kMinPixels);
    EXPECT_EQ(FontAtlas::ClampPixels(-5), FontAtlas::kMinPixels);
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; it has to come out as the smallest size.
    EXPECT_EQ(FontAtlas::ClampPixels(NAN), FontAtlas::kMinPixels);
    EXPECT_EQ(FontAtlas::ClampPixels(1e9f), FontAtlas::kMaxPixels);
    EXPECT_EQ(FontAtlas::ClampPixels(17.4f), 17);
}

TEST(TextLayout, WrapsAtSpacesOrBetweenChineseCharactersAndStaysInsideTheBox) {
    FontAtlas atlas;
    NEED_FACE(atlas, FontFace::Latin);
    NEED_FACE(atlas, FontFace::Cjk);
    struct Case {
        const char* what;
        const char* text;
        FontFace face;
        float width;
        int lines;
    } cases[] = {
        {"fits on one line", "Play", FontFace::Latin, 200, 1},
        {"explicit break", "One\nTwo", FontFace::Latin, 200, 2},
        {"wraps at the spaces", "one two three four five six", FontFace::Latin, 90, 3},
        {"Russian wraps too", "Достижения и улучшения оленя", FontFace::Latin, 120, 3},
        {"Chinese wraps between characters", "每日奖励已经可以领取了", FontFace::Cjk, 100, 3},
        {"no width never wraps", "one two three four five six", FontFace::Latin, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayoutRequest rq;
        rq.text = c.text;
        rq.face = c.face;
        rq.pixels = 20;
        rq.boxWidth = c.width;
        // Tall enough for the longest case, three lines of 20 pixels, so only the width decides
        // the breaks.
        rq.boxHeight = 200;
        TextLayoutResult r = TextLayout::Layout(atlas, rq);
        // Line widths in whole pixels, gathered only to explain a wrong line count.
        std::string seen;
        for (const TextLine& l : r.lines) seen += std::to_string(int(l.width)) + " ";
        EXPECT_EQ(int(r.lines.size()), c.lines) << "line widths " << seen;
        // A width of 0 means no limit, so there is no right edge to check against.
        if (c.width > 0) {
            EXPECT_GE(r.left, 0.0f);
            EXPECT_LE(r.right, c.width + 0.5f);
        }
        // A line is exactly as tall as the font size: three lines at 20 pixels make 60.
        EXPECT_FLOAT_EQ(r.bottom - r.top, float(20 * c.lines));
        for (const PlacedGlyph& g : r.glyphs) {
            EXPECT_EQ(g.x, std::round(g.x)) << "glyphs sit on whole pixels";
            EXPECT_EQ(g.y, std::round(g.y));
        }
    }
}

TEST(TextLayout, AlignmentPlacesTheLinesInTheBoxCorners) {
    FontAtlas atlas;
    NEED_FACE(atlas, FontFace::Latin);
    // One request serves all three layouts and only its alignment changes, so any difference in
    // the results comes from that.
    TextLayoutRequest rq;
    rq.text = "Coins";
    rq.pixels = 24;
    rq.boxWidth = 300;
    rq.boxHeight = 100;
    rq.alignment = 0;  // upper left
    TextLayoutResult ul = TextLayout::Layout(atlas, rq);
    rq.alignment = 8;  // lower right
    TextLayoutResult lr = TextLayout::Layout(atlas, rq);
    rq.alignment = 4;  // middle centre
    TextLayoutResult mc = TextLayout::Layout(atlas, rq);
    EXPECT_EQ(ul.left, 0);
    EXPECT_EQ(ul.top, 0);
    // y grows downward from the top of the box, so the lower right text ends at 300, 100. One
    // pixel of slack leaves room for glyphs being placed on whole pixels.
    EXPECT_NEAR(lr.right, 300, 1);
    EXPECT_NEAR(lr.bottom, 100, 1);
    EXPECT_NEAR((mc.left + mc.right) / 2, 150, 1);
    EXPECT_NEAR((mc.top + mc.bottom) / 2, 50, 1);
    // Alignment may only shift the text, never change its width.
    EXPECT_FLOAT_EQ(ul.right - ul.left, lr.right - lr.left);
}
