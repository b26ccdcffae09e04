#pragma once
// Fonts for ImGui drawing: DejaVu Sans (Latin, Cyrillic) and WenQuanYi Micro Hei (Chinese),
// two fonts of one atlas. The Chinese font holds only the characters the Chinese tables use
// (scanned at load), so the atlas stays small. Found at run time among the usual system
// locations; a missing file is logged and the other font (or ImGui's built-in one) stands in.
#include <string>
#include <string_view>
#include <vector>

struct ImFont;

namespace engine::detail {

class UiFonts {
public:
    // Adds the fonts to the current ImGui context's atlas (before the atlas is built).
    static void Load(float pixelSize);
    // The Latin font, or whatever loaded.
    static ImFont* main();
    static float bakedSize();
    // The font named by a Text ("DejaVuSans", "WenQuanYiMicroHei"; anything else is the
    // Latin one), unless the other font has more of the text's glyphs.
    static ImFont* ForText(std::string_view fontName, std::string_view utf8);
    // Characters of utf8 the font has no glyph for.
    static int MissingGlyphs(const ImFont* font, std::string_view utf8);
    // First existing file among candidates, or empty.
    static std::string FindFile(const std::vector<std::string>& candidates);
    static std::vector<std::string> LatinCandidates();
    static std::vector<std::string> CjkCandidates();
};

// Next code point of a UTF-8 string (U+FFFD for a broken sequence); advances i.
char32_t NextCodePoint(std::string_view s, size_t& i);

} // namespace engine::detail
