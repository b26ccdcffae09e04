#pragma once
// Where the glyphs of a text go: lines broken at '\n' and wrapped at the box's width (at
// spaces, or between Chinese characters), aligned in the box by the text's anchor, every
// glyph on a whole pixel. The drawer draws this, and the same layout answers where a text
// really is on screen (overlap checks, tests).
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/ui/Rect.h"

namespace engine {

class Text;

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    float x = 0, y = 0;  // the bitmap's top-left, pixels from the box's top-left, y down
};

struct TextLine {
    float x = 0, top = 0, width = 0;  // pixels from the box's top-left, y down
};

struct TextLayoutRequest {
    std::string_view text;
    FontFace face = FontFace::Latin;
    int pixels = 14;
    float boxWidth = 0, boxHeight = 0;  // pixels; a width of 0 or less never wraps
    float lineSpacing = 1;
    int alignment = 0;  // TextAnchor: column = alignment % 3, row = alignment / 3
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    int pixels = 0;
    float caretX = 0, caretTop = 0;  // just after the last character
    // The lines' boxes together (line width × line height), pixels from the box's top-left.
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left; }
};

class TextLayout {
public:
    static TextLayoutResult Layout(FontAtlas& atlas, const TextLayoutRequest& request);

    // The text a widget shows: rich-text tags (<b>, <i>, <color=…>, <size=…>, <material=…>)
    // dropped when richText is on.
    static std::string VisibleText(const Text& text);
    // Screen pixels of one of the text's font units (canvas scale and any scale above it).
    static float PixelsPerUnit(const Text& text);
    // The pixel size a text is drawn at.
    static int PixelSize(const Text& text);
    // Where the text's lines are on screen (pixels, y up); an empty rect for an empty text.
    static Rect ScreenBounds(const Text& text, FontAtlas& atlas = FontAtlas::Shared());
};

} // namespace engine
