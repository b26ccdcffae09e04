/*
 * Turns a text into glyph positions in a box, in two passes: glyphs are first split into lines by
 * their advances, then, with the line count known, each line is aligned and its glyphs placed.
 * ScreenBounds sends a widget down the same path: VisibleText strips the tags, PixelSize gives the
 * scaled font size, Layout places the glyphs, and the result is turned into screen coordinates.
 * Results hold pointers to the atlas's glyphs, so they are usable only while those stay in place.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Chinese, Japanese and Korean text has no spaces: a line may break before any of it.
bool BreaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

struct Shaped {
    char32_t cp;
    const Glyph* glyph;
};

} // namespace

TextLayoutResult TextLayout::Layout(FontAtlas& atlas, const TextLayoutRequest& rq) {
    TextLayoutResult out;
    out.pixels = FontAtlas::ClampPixels(float(rq.pixels));
    const int px = out.pixels;
    FontMetrics m = atlas.Metrics(rq.face, px);

    // Lines of glyphs first; positions once the line count is known.
    std::vector<std::vector<Shaped>> lines(1);
    std::vector<float> widths(1, 0.0f);
    auto advanceOf = [](const std::vector<Shaped>& run, size_t from, size_t to) {
        float w = 0;
        for (size_t i = from; i < to; ++i) w += run[i].glyph->advance;
        return w;
    };
    // Trailing spaces stay in the line but do not count for alignment, so "ab " is centred as
    // "ab".
    auto trimmedWidth = [&](const std::vector<Shaped>& run) {
        size_t n = run.size();
        while (n > 0 && run[n - 1].cp == ' ') --n;
        return advanceOf(run, 0, n);
    };
    size_t breakAt = 0;  // in the current line: where the last chance to break is (0: none)
    for (size_t i = 0; i < rq.text.size();) {
        char32_t cp = NextCodePoint(rq.text, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            lines.emplace_back();
            breakAt = 0;
            continue;
        }
        if (cp == '\t') cp = ' ';
        if (cp < 0x20) continue;
        const Glyph& g = atlas.GetGlyph(rq.face, px, cp);
        auto& line = lines.back();
        // Set before the overflow test, so when this very character does not fit, it moves to the
        // next line by itself.
        if (BreaksAnywhere(cp) && !line.empty()) breakAt = line.size();
        // Spaces hang past the edge instead of starting the next line.
        if (rq.boxWidth > 0 && cp != ' ' && !line.empty() && advanceOf(line, 0, line.size()) + g.advance > rq.boxWidth + 0.5f) {
            // With no chance to break, the line is cut right here, in mid-word. When "to day"
            // overflows at the y, breakAt is 3: "to " stays, "da" starts the next line and the y
            // then joins it.
            size_t cut = breakAt > 0 ? breakAt : line.size();
            std::vector<Shaped> rest(line.begin() + long(cut), line.end());
            line.resize(cut);
            while (!rest.empty() && rest.front().cp == ' ') rest.erase(rest.begin());
            lines.push_back(std::move(rest));
            breakAt = 0;
        }
        lines.back().push_back({cp, &g});
        if (cp == ' ') breakAt = lines.back().size();
    }

    const float spacing = (std::isfinite(rq.lineSpacing) ? rq.lineSpacing : 1) * float(px);
    // The last line counts as px high whatever the spacing: 3 lines of 20 px at spacing 1.5 take
    // 30 * 2 + 20 = 80, so in a box 100 high y starts at 10 for the middle row and 20 for the
    // bottom one.
    const float total = spacing * float(lines.size() - 1) + float(px);
    // Alignment 5 gives column 2 and row 1: right, middle.
    const int col = std::clamp(rq.alignment, 0, 8) % 3, row = std::clamp(rq.alignment, 0, 8) / 3;
    float y = row == 0 ? 0 : row == 1 ? (rq.boxHeight - total) * 0.5f : rq.boxHeight - total;
    bool any = false;
    for (auto& line : lines) {
        float w = trimmedWidth(line);
        float x = std::round(col == 0 ? 0 : col == 1 ? (rq.boxWidth - w) * 0.5f : rq.boxWidth - w);
        float top = std::round(y);
        float baseline = top + std::round(m.ascender);
        out.lines.push_back({x, top, w});
        float pen = x;
        for (auto& s : line) {
            if (s.glyph->page >= 0)
                out.glyphs.push_back({s.glyph, std::round(pen) + float(s.glyph->left), baseline - float(s.glyph->top)});
            pen += s.glyph->advance;
        }
        out.caretX = pen;
        out.caretTop = top;
        // Lines with no visible width stay in the list but do not stretch the bounds, so a text of
        // spaces alone reports itself empty.
        if (w > 0) {
            out.left = any ? std::min(out.left, x) : x;
            out.right = any ? std::max(out.right, x + w) : x + w;
            out.top = any ? std::min(out.top, top) : top;
            out.bottom = any ? std::max(out.bottom, top + float(px)) : top + float(px);
            any = true;
        }
        y += spacing;
    }
    return out;
}

std::string TextLayout::VisibleText(const Text& text) {
    const std::string& s = text.text;
    if (!text.richText || s.find('<') == std::string::npos) return s;
    static const std::string_view tags[] = {"b", "i", "color", "size", "material"};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string_view body(s.data() + i + 1, close - i - 1);
                if (!body.empty() && body[0] == '/') body.remove_prefix(1);
                std::string_view name = body.substr(0, body.find('='));
                if (std::find(std::begin(tags), std::end(tags), name) != std::end(tags)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Unknown or unclosed tags are kept as text. Only one character is copied before scanning
        // goes on, so a real tag after a stray '<' is still found.
        out += s[i++];
    }
    return out;
}

float TextLayout::PixelsPerUnit(const Text& text) {
    auto& rt = text.rectTransform();
    Rect local = rt.rect();
    auto corners = rt.GetWorldCorners();
    // A rect 30 units high whose first two corners lie 60 apart gives 2. A rect with no height, or
    // a result that is zero or not finite, falls back to 1.
    float unit = local.height > 0 ? glm::length(Vec3(corners[1] - corners[0])) / local.height : 1;
    return unit > 0 && std::isfinite(unit) ? unit : 1;
}

int TextLayout::PixelSize(const Text& text) {
    // A font size below 1 counts as 1 before scaling.
    return FontAtlas::ClampPixels(float(std::max(1, text.fontSize)) * PixelsPerUnit(text));
}

Rect TextLayout::ScreenBounds(const Text& text, FontAtlas& atlas) {
    std::string str = VisibleText(text);
    Rect box = text.rectTransform().screenRect();
    TextLayoutRequest rq;
    rq.text = str;
    rq.face = FontAtlas::FaceOfName(text.font);
    rq.pixels = PixelSize(text);
    rq.boxWidth = box.width;
    rq.boxHeight = box.height;
    rq.lineSpacing = text.lineSpacing;
    rq.alignment = int(text.alignment);
    TextLayoutResult r = Layout(atlas, rq);
    if (r.empty()) return {box.x, box.y, 0, 0};
    // Layout runs down from the box's top; the screen's y runs up.
    return Rect::MinMax({box.x + r.left, box.yMax() - r.bottom}, {box.x + r.right, box.yMax() - r.top});
}

} // namespace engine
