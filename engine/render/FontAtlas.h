#pragma once
// Glyphs rasterised by FreeType at the exact pixel size they are drawn at, so small labels
// and big titles are both sharp. A glyph is rendered the first time a (face, pixel size,
// character) is asked for and kept: Cyrillic and Chinese characters cost nothing until a
// text uses them. Glyphs are packed in rows into 1024×1024 pages (white, coverage in alpha),
// a new page opening when one is full; a page's texture is re-uploaded once per frame that
// added glyphs to it.
//
// Two faces: DejaVu Sans (Latin, Cyrillic) and WenQuanYi Micro Hei (Chinese), found among
// the usual system font folders. A character the asked face lacks comes from the other one;
// a missing file is logged once and the other face stands in. Works headless (no GPU).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;

enum class FontFace { Latin = 0, Cjk = 1 };

struct Glyph {
    // Bitmap size and its offset from the pen (x right, y up to the bitmap's top), pixels.
    int width = 0, height = 0;
    int left = 0, top = 0;
    float advance = 0;
    int page = -1;  // -1: nothing to draw (a space, or no face has the character)
    // Texture coordinates of the bitmap (v up, as the renderer samples).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool found = false;  // some face has the character
};

struct FontMetrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
};

class FontAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMinPixels = 4, kMaxPixels = 256;

    // The one atlas of the process.
    static FontAtlas& Shared();
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Pixel sizes are clamped to [kMinPixels, kMaxPixels].
    static int ClampPixels(float pixels);
    // The face a Text's font name asks for ("WenQuanYiMicroHei" or "wqy…": Chinese).
    static FontFace FaceOfName(std::string_view fontName);

    // The glyph of cp at this size, rendered now if it was not yet.
    const Glyph& GetGlyph(FontFace face, int pixels, char32_t cp);
    FontMetrics Metrics(FontFace face, int pixels);
    bool HasFace(FontFace face);
    // Whether either face has the character.
    bool HasCharacter(char32_t cp);

    int pageCount() const;
    std::shared_ptr<Texture2D> Page(int index) const;
    // Glyphs rendered so far, over every size.
    int glyphCount() const;
    // Distinct pixel sizes rendered so far.
    int sizeCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Next code point of a UTF-8 string (U+FFFD for a broken sequence); advances i.
char32_t NextCodePoint(std::string_view s, size_t& i);

} // namespace engine
