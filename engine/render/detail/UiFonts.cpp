/*
 * Load finds the two font files, works out which characters each must hold and adds them to
 * ImGui's atlas. The resulting pointers are kept at file level, where main and ForText read them,
 * so Load has to run first. ForText compares the two fonts by MissingGlyphs, which reads the text
 * through NextCodePoint.
 */
#include "engine/render/detail/UiFonts.h"

#include <cstdlib>
#include <filesystem>

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::detail {

namespace {
// Null when not loaded; fallbackFont is set only when both others are null. The fonts belong to
// ImGui's atlas and must not be used after it is gone.
ImFont* latinFont = nullptr;
ImFont* cjkFont = nullptr;
ImFont* fallbackFont = nullptr;
float baked = 13;
const char* const kPunctuation = "…—–“”‘’•·×÷€№«»";

// Every character of the Chinese tables, so the Chinese font bakes exactly those.
std::string ChineseTableText() {
    std::string all;
    // A table that cannot be loaded is passed over, and the warning comes only when nothing was
    // read at all.
    for (const char* path : {"Localization/Chinese.txt", "Localization/quests/Chinese.txt"})
        if (auto text = Resources::LoadText(path, true)) all += *text;
    if (all.empty()) Log::Warning("UI fonts: no Chinese table found under the content root; Chinese glyphs are not baked");
    return all;
}

std::vector<std::string> WithDataDirs(const std::vector<std::string>& rel) {
    std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) dirs.push_back(std::string(home) + "/.local/share/fonts");
    std::vector<std::string> out;
    // Directories are the outer loop, so all names are tried in the first directory before the
    // next one. FindFile takes the first hit, so a system font wins over one in the home
    // directory.
    for (auto& d : dirs)
        for (auto& r : rel) out.push_back(d + "/" + r);
    return out;
}
} // namespace

std::string UiFonts::FindFile(const std::vector<std::string>& candidates) {
    std::error_code ec;
    for (auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c;
    return {};
}

std::vector<std::string> UiFonts::LatinCandidates() {
    return WithDataDirs({"truetype/dejavu/DejaVuSans.ttf", "TTF/DejaVuSans.ttf", "dejavu/DejaVuSans.ttf",
                         "dejavu-sans-fonts/DejaVuSans.ttf"});
}

std::vector<std::string> UiFonts::CjkCandidates() {
    return WithDataDirs({"truetype/wqy/wqy-microhei.ttc", "wqy-microhei/wqy-microhei.ttc", "TTF/wqy-microhei.ttc",
                         "wenquanyi/wqy-microhei/wqy-microhei.ttc"});
}

void UiFonts::Load(float pixelSize) {
    ImGuiIO& io = ImGui::GetIO();
    // Cleared first, so that a repeated Load cannot leave a pointer from an earlier atlas behind
    // when a file is missing.
    latinFont = cjkFont = fallbackFont = nullptr;
    std::string latin = FindFile(LatinCandidates());
    std::string cjk = FindFile(CjkCandidates());
    // ImGui keeps pointers to the ranges until its atlas is built: static storage.
    static ImVector<ImWchar> latinRanges, cjkRanges, cjkWithCyrillic;
    // Built once and reused by later calls, so the Chinese tables are read only the first time.
    if (latinRanges.empty()) {
        ImFontGlyphRangesBuilder b;
        b.AddRanges(io.Fonts->GetGlyphRangesDefault());
        b.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
        b.AddText(kPunctuation);
        b.BuildRanges(&latinRanges);

        ImFontGlyphRangesBuilder c;
        c.AddRanges(io.Fonts->GetGlyphRangesDefault());
        c.AddText(kPunctuation);
        std::string used = ChineseTableText();
        c.AddText(used.c_str(), used.c_str() + used.size());
        c.BuildRanges(&cjkRanges);
        // The builder keeps its characters after BuildRanges, so this adds Cyrillic to the Chinese
        // set for the second list.
        c.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
        c.BuildRanges(&cjkWithCyrillic);
    }
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    baked = pixelSize;
    if (latin.empty()) {
        Log::Warning("UI fonts: DejaVu Sans not found (install fonts-dejavu-core); using another font for Latin text");
    } else {
        latinFont = io.Fonts->AddFontFromFileTTF(latin.c_str(), pixelSize, &cfg, latinRanges.Data);
        if (!latinFont) Log::Warning("UI fonts: could not read " + latin);
    }
    if (cjk.empty()) {
        Log::Warning("UI fonts: WenQuanYi Micro Hei not found (install fonts-wqy-microhei); Chinese text will not show");
    } else {
        // The Chinese font has many more glyphs to bake, so it goes without the doubled horizontal
        // sampling to save atlas space.
        cfg.OversampleH = 1;
        // Without a Latin font this one also has to show Cyrillic text, so it takes the wider
        // list.
        cjkFont = io.Fonts->AddFontFromFileTTF(cjk.c_str(), pixelSize, &cfg,
                                               latinFont ? cjkRanges.Data : cjkWithCyrillic.Data);
        if (!cjkFont) Log::Warning("UI fonts: could not read " + cjk);
    }
    if (!latinFont && !cjkFont) {
        Log::Warning("UI fonts: no font file could be read; using ImGui's built-in font");
        fallbackFont = io.Fonts->AddFontDefault();
        // The built-in font is added without pixelSize, so the recorded size has to go back to its
        // own 13.
        baked = 13;
    }
}

// Returns null until Load has run.
ImFont* UiFonts::main() { return latinFont ? latinFont : cjkFont ? cjkFont : fallbackFont; }
float UiFonts::bakedSize() { return baked; }

char32_t NextCodePoint(std::string_view s, size_t& i) {
    // Needs i below s.size(). At least this one byte is consumed, so a caller's loop always ends.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte or
    // an invalid lead.
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For E2 80 A6 the mask is 0x0F, leaving 2; the next
    // two bytes add six bits each and give 0x2026, the ellipsis.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // Stops without consuming the byte that does not fit, so the next call starts a new
        // character there.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

int UiFonts::MissingGlyphs(const ImFont* font, std::string_view utf8) {
    // Without a font the result is the number of bytes, not of characters.
    if (!font) return int(utf8.size());
    int missing = 0;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x20) continue;  // line breaks, tabs
        // Code points above 0xFFFF count as missing, because a 16-bit ImWchar would cut them down
        // to another character. The lookup without fallback matters too: the usual one returns a
        // substitute glyph.
        if (cp > 0xFFFF || !font->FindGlyphNoFallback(ImWchar(cp))) ++missing;
    }
    return missing;
}

ImFont* UiFonts::ForText(std::string_view fontName, std::string_view utf8) {
    bool wantsCjk = fontName.find("WenQuanYi") != std::string_view::npos || fontName.find("wqy") != std::string_view::npos;
    ImFont* first = wantsCjk ? cjkFont : latinFont;
    ImFont* second = wantsCjk ? latinFont : cjkFont;
    // With only one font loaded there is nothing to compare, and the named font gives way to
    // whatever exists.
    if (!first) return second ? second : fallbackFont;
    if (!second) return first;
    int miss = MissingGlyphs(first, utf8);
    if (miss == 0) return first;
    // The other font must miss strictly fewer characters; a tie keeps the named one. If Latin
    // misses 4 and Chinese 0, Chinese is used; at 2 each, the Latin one stays.
    return MissingGlyphs(second, utf8) < miss ? second : first;
}

} // namespace engine::detail
