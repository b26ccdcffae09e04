/*
 * Finds font files, renders glyphs on demand and packs their coverage into texture pages. GetGlyph
 * looks in the table of the asked face and size; on a miss it picks a face with FaceFor, sets its
 * size with Sized, renders, and hands the bitmap to Store, which writes pixels and texture
 * coordinates. Store marks the page dirty, and Page applies the texture when it is next asked for,
 * so fetch the glyphs of a text before the pages they lie on.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Folders form the outer loop, so a system-wide copy wins over one in the user's home.
std::vector<std::string> InFontDirs(const std::vector<std::string>& rel) {
    std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) dirs.push_back(std::string(home) + "/.local/share/fonts");
    std::vector<std::string> out;
    for (auto& d : dirs)
        for (auto& r : rel) out.push_back(d + "/" + r);
    return out;
}

// The error_code overload keeps an unreadable folder from throwing; an empty result means none of
// the candidates exists.
std::string FirstFile(const std::vector<std::string>& candidates) {
    std::error_code ec;
    for (auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c;
    return {};
}

std::string FacePath(FontFace face) {
    if (face == FontFace::Latin)
        return FirstFile(InFontDirs({"truetype/dejavu/DejaVuSans.ttf", "TTF/DejaVuSans.ttf", "dejavu/DejaVuSans.ttf",
                                     "dejavu-sans-fonts/DejaVuSans.ttf"}));
    return FirstFile(InFontDirs({"truetype/wqy/wqy-microhei.ttc", "wqy-microhei/wqy-microhei.ttc",
                                 "TTF/wqy-microhei.ttc", "wenquanyi/wqy-microhei/wqy-microhei.ttc"}));
}

const char* FaceName(FontFace face) {
    return face == FontFace::Latin ? "DejaVu Sans (fonts-dejavu-core)" : "WenQuanYi Micro Hei (fonts-wqy-microhei)";
}

// Rows of glyphs on one page: a glyph goes on the first row tall enough with room left,
// else on a new row below.
struct AtlasPage {
    std::shared_ptr<Texture2D> texture;
    struct Row {
        // x is the first free column of the row.
        int y, height, x;
    };
    std::vector<Row> rows;
    int nextY = 0;
    bool dirty = false;

    bool Place(int w, int h, int& outX, int& outY) {
        constexpr int kGap = 1;  // keeps bilinear sampling from bleeding a neighbour in
        for (Row& r : rows) {
            // A row also refuses glyphs much lower than itself, to save height: a row of 20 takes
            // heights 15 to 20.
            if (h <= r.height && h * 4 >= r.height * 3 && r.x + w + kGap <= FontAtlas::kPageSize) {
                outX = r.x;
                outY = r.y;
                r.x += w + kGap;
                return true;
            }
        }
        // Refuses without touching the rows, so the caller can try the same glyph on a fresh page.
        if (nextY + h + kGap > FontAtlas::kPageSize || w + kGap > FontAtlas::kPageSize) return false;
        rows.push_back({nextY, h, w + kGap});
        outX = 0;
        outY = nextY;
        nextY += h + kGap;
        return true;
    }
};

} // namespace

struct FontAtlas::Impl {
    FT_Library library = nullptr;
    FT_Face faces[2] = {nullptr, nullptr};
    bool tried[2] = {false, false};
    // The size each face is set to now; a face holds one size at a time, so Sized must set it
    // again when sizes alternate.
    int currentPixels[2] = {0, 0};
    // (face, pixels) → character → glyph
    std::map<std::pair<int, int>, std::unordered_map<char32_t, Glyph>> glyphs;
    std::vector<AtlasPage> pages;
    int glyphTotal = 0;

    ~Impl() {
        // Faces belong to the library and must go before it.
        for (FT_Face f : faces)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }

    FT_Face Face(FontFace which) {
        int i = int(which);
        if (!tried[i]) {
            // Set before the attempt, so a missing or broken file is looked for and logged once.
            tried[i] = true;
            if (!library && FT_Init_FreeType(&library) != 0) {
                Log::Error("Fonts: FreeType could not start; no text is drawn");
                library = nullptr;
                return nullptr;
            }
            std::string path = FacePath(which);
            if (path.empty())
                Log::Warning(std::string("Fonts: ") + FaceName(which) + " not found; the other font stands in");
            else if (FT_New_Face(library, path.c_str(), 0, &faces[i]) != 0) {
                Log::Warning("Fonts: could not read " + path + "; the other font stands in");
                faces[i] = nullptr;
            }
        }
        return faces[i];
    }

    FT_Face Sized(FontFace which, int pixels) {
        FT_Face f = Face(which);
        if (f && currentPixels[int(which)] != pixels) {
            // A size is the line's height (ascender to descender), not the em: text of one
            // size lines up the same whichever face draws it.
            FT_F26Dot6 em = FT_F26Dot6(std::lround(64.0 * pixels * f->units_per_EM / std::max(1, f->ascender - f->descender)));
            // em is in 1/64 pixel, and 72 dpi makes a point one pixel. For 20 pixels, 2048 units
            // per em and a span of 2400, em is 1092, about 17 pixels.
            FT_Set_Char_Size(f, 0, std::max<FT_F26Dot6>(64, em), 72, 72);
            currentPixels[int(which)] = pixels;
        }
        return f;
    }

    // The face that draws cp: the asked one, else the other, else the asked one's
    // missing-glyph box.
    FontFace FaceFor(FontFace asked, char32_t cp) {
        FontFace other = asked == FontFace::Latin ? FontFace::Cjk : FontFace::Latin;
        // Index 0 means the face lacks the character.
        if (FT_Face f = Face(asked); f && FT_Get_Char_Index(f, FT_ULong(cp))) return asked;
        if (FT_Face f = Face(other); f && FT_Get_Char_Index(f, FT_ULong(cp))) return other;
        return Face(asked) ? asked : other;
    }

    // Copies the bitmap into the last page, or a new one, and fills in page and texture
    // coordinates. An empty bitmap succeeds and leaves page at -1; false means the glyph is too
    // big even for an empty page.
    bool Store(Glyph& g, const FT_Bitmap& bm) {
        int w = int(bm.width), h = int(bm.rows);
        if (w <= 0 || h <= 0) return true;
        int x = 0, y = 0;
        if (pages.empty() || !pages.back().Place(w, h, x, y)) {
            AtlasPage p;
            // White everywhere with zero alpha: Store writes alpha alone, so filtering at glyph
            // edges blends no dark colour in.
            p.texture = std::make_shared<Texture2D>(kPageSize, kPageSize, Color{1, 1, 1, 0});
            p.texture->name = "FontAtlas" + std::to_string(pages.size());
            p.texture->wrapMode = TextureWrapMode::Clamp;
            pages.push_back(std::move(p));
            if (!pages.back().Place(w, h, x, y)) return false;
        }
        AtlasPage& page = pages.back();
        auto& px = page.texture->mutablePixels();
        // The page's row 0 is its bottom; y counts from the top here.
        for (int r = 0; r < h; ++r) {
            // Rows are pitch bytes apart, which may be more than the width.
            const unsigned char* src = bm.buffer + r * bm.pitch;
            size_t row = size_t(kPageSize - 1 - (y + r));
            for (int c = 0; c < w; ++c) px[(row * kPageSize + size_t(x + c)) * 4 + 3] = src[c];
        }
        page.dirty = true;
        g.page = int(pages.size()) - 1;
        const float s = 1.0f / float(kPageSize);
        g.u0 = float(x) * s;
        g.u1 = float(x + w) * s;
        // The flip again, in texture coordinates: a 16-pixel glyph at y = 0 has v1 = 1 and v0 =
        // 1008/1024.
        g.v1 = float(kPageSize - y) * s;
        g.v0 = float(kPageSize - y - h) * s;
        return true;
    }
};

FontAtlas& FontAtlas::Shared() {
    static FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {}
FontAtlas::~FontAtlas() = default;

int FontAtlas::ClampPixels(float pixels) {
    // lround has no defined result for NaN or infinity.
    if (!std::isfinite(pixels)) return kMinPixels;
    return std::clamp(int(std::lround(pixels)), kMinPixels, kMaxPixels);
}

FontFace FontAtlas::FaceOfName(std::string_view fontName) {
    return fontName.find("WenQuanYi") != std::string_view::npos || fontName.find("wqy") != std::string_view::npos
               ? FontFace::Cjk
               : FontFace::Latin;
}

bool FontAtlas::HasFace(FontFace face) { return impl_->Face(face) != nullptr; }

bool FontAtlas::HasCharacter(char32_t cp) {
    for (FontFace f : {FontFace::Latin, FontFace::Cjk})
        if (FT_Face face = impl_->Face(f); face && FT_Get_Char_Index(face, FT_ULong(cp))) return true;
    return false;
}

// The key is the asked face even when the other one draws the character. References stay valid as
// more glyphs arrive, because neither map moves its elements.
const Glyph& FontAtlas::GetGlyph(FontFace asked, int pixels, char32_t cp) {
    pixels = ClampPixels(float(pixels));
    auto& table = impl_->glyphs[{int(asked), pixels}];
    if (auto it = table.find(cp); it != table.end()) return it->second;
    // Stored before rendering, so a glyph that fails is remembered as blank and not tried at each
    // call.
    Glyph& g = table[cp];
    FontFace use = impl_->FaceFor(asked, cp);
    FT_Face face = impl_->Sized(use, pixels);
    if (!face) return g;
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
    g.found = index != 0;
    // Light hinting snaps stems to whole pixels vertically and keeps the shapes' widths.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    FT_GlyphSlot slot = face->glyph;
    // Advances come in 1/64 pixel: 640 is 10 pixels.
    g.advance = float(slot->advance.x) / 64.0f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(slot->bitmap.width);
    g.height = int(slot->bitmap.rows);
    if (!impl_->Store(g, slot->bitmap)) {
        Log::Warning("Fonts: a glyph of " + std::to_string(pixels) + " px does not fit an atlas page; it is left out");
        // The advance stays, so the text around the gap keeps its spacing.
        g.width = g.height = 0;
    }
    ++impl_->glyphTotal;
    return g;
}

FontMetrics FontAtlas::Metrics(FontFace asked, int pixels) {
    pixels = ClampPixels(float(pixels));
    FT_Face face = impl_->Sized(impl_->Face(asked) ? asked : (asked == FontFace::Latin ? FontFace::Cjk : FontFace::Latin),
                                pixels);
    FontMetrics m;
    if (!face) {
        m.ascender = float(pixels) * 0.8f;
        m.descender = -float(pixels) * 0.2f;
        m.lineHeight = float(pixels);
        return m;
    }
    // Scales font units so that ascender minus descender equals pixels, as Sized does: 1900 and
    // -500 at 20 pixels give 15.8 and -4.2.
    float span = float(std::max(1, face->ascender - face->descender));
    m.ascender = float(pixels) * float(face->ascender) / span;
    m.descender = float(pixels) * float(face->descender) / span;
    m.lineHeight = float(pixels);
    return m;
}

int FontAtlas::pageCount() const { return int(impl_->pages.size()); }

std::shared_ptr<Texture2D> FontAtlas::Page(int index) const {
    // Also catches the -1 of a glyph with nothing to draw.
    if (index < 0 || index >= int(impl_->pages.size())) return nullptr;
    auto& p = impl_->pages[size_t(index)];
    if (p.dirty) {
        p.texture->Apply();
        p.dirty = false;
    }
    return p.texture;
}

int FontAtlas::glyphCount() const { return impl_->glyphTotal; }

int FontAtlas::sizeCount() const {
    std::vector<int> sizes;
    // A size used with both faces has two tables but counts once.
    for (auto& [key, table] : impl_->glyphs)
        if (!table.empty()) sizes.push_back(key.second);
    std::sort(sizes.begin(), sizes.end());
    return int(std::unique(sizes.begin(), sizes.end()) - sizes.begin());
}

// Needs i < s.size() on entry, and moves i by at least one byte, so a loop over broken text still
// ends.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = U+00E9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // i stays on the byte that broke the sequence, so the next call reads it as a new start.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

} // namespace engine
