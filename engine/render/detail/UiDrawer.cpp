/*
 * Draw works on one canvas at a time: Walk first records the tint, caret and clip the hierarchy
 * gives each graphic, then the graphics are drawn in order with those records looked up by
 * pointer. Images become a Placement whose 0..1 points pass through EmitRect or EmitFilled to
 * EmitFan, which writes the triangles. Text is laid out in whole pixels and written by EmitGlyphs
 * one atlas page at a time; DrawLabel shares that path without a canvas. Positions start in screen
 * pixels and are turned into ImGui units just before they are written.
 */
#include "engine/render/detail/UiDrawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::detail {

namespace {

// A NaN or infinite channel becomes 0 before the clamp, so lround gets a finite value and the
// result fits the byte IM_COL32 packs. 0.5 gives 127.5, which rounds to 128.
ImU32 ToImColor(const Color& c) {
    auto ch = [](float v) { return int(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// What the hierarchy adds to a graphic beyond its own fields.
struct Extras {
    // A graphic with no entry is drawn untinted. If two widgets target the same graphic, the one
    // walked later wins.
    std::unordered_map<const Graphic*, Color> tint;
    std::unordered_map<const Text*, const InputField*> caretOf;
    // Held as min x, min y, max x, max y in ImGui space; no entry means the graphic is not
    // clipped.
    std::unordered_map<const Graphic*, ImVec4> clip;
};

// Pixels (y up) to ImGui's display space (y down, points).
struct Space {
    // Must be the full screen height in pixels, since y is flipped against it. With height 1080
    // and scale 2, pixel (100, 1000) becomes (50, 40).
    float height = 1;
    ImVec2 scale{1, 1};
    ImVec2 operator()(Vec3 p) const { return {p.x / scale.x, (height - p.y) / scale.y}; }
    // The flip makes yMax the smaller y, so it goes in the min slot and the result stays ordered.
    ImVec4 Clip(const Rect& r) const {
        return {r.xMin() / scale.x, (height - r.yMax()) / scale.y, r.xMax() / scale.x, (height - r.yMin()) / scale.y};
    }
};

// Rectangles that do not overlap give a max below the min. This is not normalised: further
// intersections keep it empty, and Draw tests for it before pushing a clip.
ImVec4 Intersect(const ImVec4& a, const ImVec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Depth first. clip is the rectangle inherited from the ancestors, or null outside any scroll
// view. viewports is shared by the whole walk: a ScrollRect adds its viewport while its own
// components are read, so the entry is there when the recursion reaches that object below it.
void Walk(const GameObject& o, const ImVec4* clip, const Space& space, std::unordered_set<const GameObject*>& viewports,
          Extras& ex) {
    // Leaving here skips the whole subtree, so the children of an inactive object get no records
    // either.
    if (!o.activeInHierarchy()) return;
    ImVec4 own;
    // Narrows the clip from here down. Intersecting with the inherited one keeps a nested scroll
    // view inside the outer one. clip then points at this call's own, which outlives the recursion
    // into the children.
    auto enterViewport = [&] {
        own = space.Clip(RectTransform::Of(const_cast<GameObject&>(o)).screenRect());
        if (clip) own = Intersect(own, *clip);
        clip = &own;
    };
    // A viewport known from an ancestor is entered before its components are read, so graphics on
    // the viewport object itself are clipped too.
    bool viewport = viewports.count(&o) > 0;
    if (viewport) enterViewport();
    for (auto& c : o.components()) {
        if (c->IsDestroyed()) continue;
        if (auto* s = dynamic_cast<const Selectable*>(c.get())) {
            // A disabled widget leaves its graphic untinted, as when it never existed.
            if (s->enabled())
                if (Graphic* g = s->targetGraphic()) ex.tint[g] = s->tintColor();
            if (auto* f = dynamic_cast<const InputField*>(s); f && f->isFocused())
                if (Text* t = f->textComponent()) ex.caretOf[t] = f;
        }
        if (auto* sr = dynamic_cast<const ScrollRect*>(c.get()); sr && sr->enabled())
            viewports.insert(&sr->viewport().gameObject());
        // Copied by value, because clip may point into a stack frame that is gone when Draw reads
        // the map.
        if (clip)
            if (auto* g = dynamic_cast<const Graphic*>(c.get())) ex.clip[g] = *clip;
    }
    // A scroll view that is its own viewport clips its children.
    if (!viewport && viewports.count(&o)) enterViewport();
    for (auto* ch : o.transform().children()) Walk(ch->gameObject(), clip, space, viewports, ex);
}

// A quad given by its four corners (bottom-left, top-left, top-right, bottom-right in
// ImGui space); points inside are addressed by (u, v) in 0..1, v up.
struct Quad {
    // At interpolates along the bottom and top edges by u, then between them by v, so rotated
    // rectangles work as well: (0, 0) is bl and (1, 1) is tr.
    ImVec2 bl, tl, tr, br;
    ImVec2 At(float u, float v) const {
        ImVec2 bottom(bl.x + (br.x - bl.x) * u, bl.y + (br.y - bl.y) * u);
        ImVec2 top(tl.x + (tr.x - tl.x) * u, tl.y + (tr.y - tl.y) * u);
        return {bottom.x + (top.x - bottom.x) * v, bottom.y + (top.y - bottom.y) * v};
    }
};

// Where a graphic's texture lies inside its quad (preserveAspect shrinks it).
struct Placement {
    // Pos and Uv take the same point, so cutting a shape in 0..1 space cuts the texture by the
    // same share. lo and hi move only the position, which shrinks the picture without cropping it.
    Quad quad;
    Vec2 lo{0}, hi{1};  // sub-rect of the quad, in quad (u, v)
    Vec2 uvLo{0}, uvHi{1};
    ImVec2 Pos(Vec2 p) const { return quad.At(lo.x + (hi.x - lo.x) * p.x, lo.y + (hi.y - lo.y) * p.y); }
    ImVec2 Uv(Vec2 p) const { return {uvLo.x + (uvHi.x - uvLo.x) * p.x, uvLo.y + (uvHi.y - uvLo.y) * p.y}; }
};

// Triangles (points[0], points[i], points[i+1]); points in the placement's 0..1 space.
void EmitFan(ImDrawList* dl, const Placement& pl, const std::vector<Vec2>& points, ImU32 col, bool textured) {
    // Fewer than three points would make the index count below zero or empty.
    if (points.size() < 3) return;
    // Untextured shapes sample the white pixel of the font atlas, which relies on that atlas being
    // the current texture when the caller has pushed none.
    ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    int n = int(points.size());
    // The reserved counts must match what is written below: five points make three triangles, so 9
    // indices and 5 vertices.
    dl->PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve, which can restart the vertex numbering, and before PrimWriteVtx,
    // which advances it.
    auto base = ImDrawIdx(dl->_VtxCurrentIdx);
    for (auto& p : points) dl->PrimWriteVtx(pl.Pos(p), textured ? pl.Uv(p) : white, col);
    for (int i = 1; i + 1 < n; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(ImDrawIdx(base + i));
        dl->PrimWriteIdx(ImDrawIdx(base + i + 1));
    }
}

void EmitRect(ImDrawList* dl, const Placement& pl, Vec2 lo, Vec2 hi, ImU32 col, bool textured) {
    // An empty rectangle draws nothing, as for a fill amount of 0.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    EmitFan(dl, pl, {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}, col, textured);
}

float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360 : deg;
}

// A sweep of `span` degrees times amount around centre, from the edge at `from` degrees
// (counter-clockwise range [from, from + span]); clockwise sweeps from the far edge back.
void EmitRadial(ImDrawList* dl, const Placement& pl, Vec2 centre, float from, float span, float amount, bool clockwise,
                ImU32 col, bool textured) {
    float sweep = span * amount;
    if (sweep <= 0) return;
    // Offsets count degrees travelled from start, in either direction. With from 0 and span 90, a
    // clockwise sweep starts at 90 and runs down towards 0.
    float start = clockwise ? from + span : from;
    float sign = clockwise ? -1.0f : 1.0f;
    // The boundary is straight between corners, so the fan needs only the corners crossed.
    std::vector<float> offsets = {0, sweep};
    // Each corner becomes an offset along the sweep and is kept if strictly inside it; the ends
    // are already listed. From the middle with from -90, counter-clockwise and amount 0.5, the
    // sweep is 180: the bottom-right corner lands at 45 and the top-right at 135, while the left
    // two at 225 and 315 are dropped, leaving the right half.
    for (Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        Vec2 d = corner - centre;
        // A corner that is the centre itself, as in Radial90, has no direction to measure.
        if (glm::length(d) < 1e-4f) continue;
        float a = std::atan2(d.y, d.x) * math::kRad2Deg;
        float off = Wrap360((a - start) * sign);
        if (off > 1e-3f && off < sweep - 1e-3f) offsets.push_back(off);
    }
    // Long sweeps keep a few spokes so no triangle spans more than ~90 degrees.
    for (float off = 80; off < sweep; off += 80) offsets.push_back(off);
    // EmitFan joins neighbouring points, so they must come in sweep order or the triangles would
    // overlap.
    std::sort(offsets.begin(), offsets.end());
    std::vector<Vec2> pts = {centre};
    for (float off : offsets) {
        float a = (start + sign * off) * math::kDeg2Rad;
        Vec2 d(std::cos(a), std::sin(a));
        // Finds how far the ray goes before it meets the nearest side of the unit square. From
        // (0.5, 0.5) at 45 degrees both axes give about 0.707, which reaches the corner (1, 1).
        float t = FLT_MAX;
        for (int k = 0; k < 2; ++k) {
            // An axis the ray hardly moves along cannot limit it, and dividing by it would blow
            // up.
            if (std::fabs(d[k]) < 1e-6f) continue;
            float edge = d[k] > 0 ? 1.0f : 0.0f;
            t = std::min(t, (edge - centre[k]) / d[k]);
        }
        if (t == FLT_MAX || t < 0) t = 0;
        // The clamp takes up rounding, so positions and texture coordinates stay inside the
        // placement.
        pts.push_back(glm::clamp(centre + d * t, Vec2(0), Vec2(1)));
    }
    EmitFan(dl, pl, pts, col, textured);
}

void EmitFilled(ImDrawList* dl, const Placement& pl, const Image& img, ImU32 col, bool textured) {
    float f = img.fillAmount();
    int origin = img.fillOrigin;
    switch (img.fillMethod) {
    case FillMethod::Horizontal:
        // Origin 1 fills from the right edge, any other value from the left. An amount of 0.25
        // from the right covers x 0.75 to 1.
        if (origin == 1)
            EmitRect(dl, pl, {1 - f, 0}, {1, 1}, col, textured);
        else
            EmitRect(dl, pl, {0, 0}, {f, 1}, col, textured);
        return;
    case FillMethod::Vertical:
        // v runs up, so origin 1 fills down from the top and any other value up from the bottom.
        if (origin == 1)
            EmitRect(dl, pl, {0, 1 - f}, {1, 1}, col, textured);
        else
            EmitRect(dl, pl, {0, 0}, {1, f}, col, textured);
        return;
    case FillMethod::Radial90: {
        // The centre is a corner, and from is the angle where the quadrant inside the image
        // begins: corner (0, 1) looks right and down, so it covers -90 to 0. The two tables must
        // stay in step.
        static const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float from[4] = {0, -90, 180, 90};
        // Keeps an origin outside 0..3 from indexing past the tables.
        int o = std::clamp(origin, 0, 3);
        EmitRadial(dl, pl, centres[o], from[o], 90, f, img.fillClockwise, col, textured);
        return;
    }
    case FillMethod::Radial180: {
        // Here the centre is the middle of a side, and the half turn faces inwards: (0, 0.5) on
        // the left side covers -90 to 90.
        static const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float from[4] = {0, -90, 180, 90};
        int o = std::clamp(origin, 0, 3);
        EmitRadial(dl, pl, centres[o], from[o], 180, f, img.fillClockwise, col, textured);
        return;
    }
    case FillMethod::Radial360: {
        // Start angles for origins 0 to 3: bottom, right, top, left.
        static const float from[4] = {-90, 0, 90, 180};
        int o = std::clamp(origin, 0, 3);
        // Start and end at the origin edge: a full turn from there.
        EmitRadial(dl, pl, {0.5f, 0.5f}, from[o], 360, f, img.fillClockwise, col, textured);
        return;
    }
    }
}

Quad QuadOf(const RectTransform& rt, const Space& space) {
    // The corners are used in the order bottom-left, top-left, top-right, bottom-right that Quad
    // expects; another order would twist the image.
    auto c = rt.GetWorldCorners();
    return {space(c[0]), space(c[1]), space(c[2]), space(c[3])};
}

// 0 stands for no texture: images then fall back to a flat colour, and EmitGlyphs leaves out the
// page.
unsigned GlTextureOf(GraphicsDevice& device, const std::shared_ptr<Texture>& tex) {
    return tex ? device.TextureHandle(*tex) : 0;
}

ImTextureID AsImTexture(unsigned gl) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(gl)); }

void DrawImage(ImDrawList* dl, GraphicsDevice& device, const Image& img, ImU32 col, const Space& space) {
    auto& rt = img.rectTransform();
    Placement pl;
    pl.quad = QuadOf(rt, space);
    const Sprite& sprite = img.activeSprite();
    auto tex = TextureRegistry::Resolve(sprite);
    unsigned gl = GlTextureOf(device, tex);
    if (img.preserveAspect) {
        // The sprite's own size decides the aspect, then the texture's. With neither, natural is
        // zero and the image fills its whole rectangle.
        Vec2 natural = sprite.size.x > 0 && sprite.size.y > 0 ? sprite.size
                       : tex ? Vec2(float(tex->width()), float(tex->height()))
                             : Vec2(0);
        Rect r = rt.rect();
        if (natural.x > 0 && natural.y > 0 && r.width > 0 && r.height > 0) {
            float want = natural.x / natural.y, have = r.width / r.height;
            Vec2 pivot = rt.pivot();
            // The rectangle is too wide, so the picture is narrowed and the spare width shared out
            // by the pivot. A square sprite in 200 by 100 gives w 0.5; pivot 0.5 places it at 0.25
            // to 0.75, pivot 0 against the left edge.
            if (have > want) {
                float w = want / have;
                pl.lo.x = pivot.x * (1 - w);
                pl.hi.x = pl.lo.x + w;
            } else {
                // Too tall: the same along y. A square sprite in 100 by 200 with pivot y 1 takes
                // the top half, 0.5 to 1.
                float h = have / want;
                pl.lo.y = pivot.y * (1 - h);
                pl.hi.y = pl.lo.y + h;
            }
        }
    }
    bool textured = gl != 0;
    // Must come before any vertices are reserved, as they are drawn with the texture current at
    // that time. The pop brings back the previous texture for the shapes that follow.
    if (textured) dl->PushTextureID(AsImTexture(gl));
    if (img.type == ImageType::Filled)
        EmitFilled(dl, pl, img, col, textured);
    else
        EmitRect(dl, pl, {0, 0}, {1, 1}, col, textured);
    if (textured) dl->PopTextureID();
}

void DrawRawImage(ImDrawList* dl, GraphicsDevice& device, const RawImage& raw, ImU32 col, const Space& space) {
    Placement pl;
    pl.quad = QuadOf(raw.rectTransform(), space);
    unsigned gl = raw.texture.valid() ? GlTextureOf(device, TextureRegistry::Find(raw.texture)) : 0;
    // Passed on unclamped. A uvRect with x 0.5 and width 0.5 shows the right half of the texture
    // over the full quad.
    pl.uvLo = {raw.uvRect.xMin(), raw.uvRect.yMin()};
    pl.uvHi = {raw.uvRect.xMax(), raw.uvRect.yMax()};
    bool textured = gl != 0;
    if (textured) dl->PushTextureID(AsImTexture(gl));
    EmitRect(dl, pl, {0, 0}, {1, 1}, col, textured);
    if (textured) dl->PopTextureID();
}

// The glyphs of a layout whose box's top-left is at (left, top) screen pixels, y down.
void EmitGlyphs(ImDrawList* dl, GraphicsDevice& device, const TextLayoutResult& layout, float left, float top, ImVec2 scale,
                ImU32 c) {
    FontAtlas& atlas = FontAtlas::Shared();
    auto at = [&](float x, float y) { return ImVec2((left + x) / scale.x, (top + y) / scale.y); };
    // One pass per atlas page groups glyphs by texture, so a text pushes each page's texture at
    // most once.
    for (int page = 0; page < atlas.pageCount(); ++page) {
        bool pushed = false;
        for (const PlacedGlyph& g : layout.glyphs) {
            if (g.glyph->page != page) continue;
            // Pushed at the first glyph found on the page, so pages this text does not use are
            // never asked for a texture.
            if (!pushed) {
                unsigned gl = GlTextureOf(device, atlas.Page(page));
                // Without a texture the glyphs of this page are left out; the other pages are
                // still drawn.
                if (!gl) break;
                dl->PushTextureID(AsImTexture(gl));
                pushed = true;
            }
            const Glyph& q = *g.glyph;
            dl->PrimReserve(6, 4);
            // The top edge takes v1 and the bottom edge v0, as y runs down here.
            dl->PrimRectUV(at(g.x, g.y), at(g.x + float(q.width), g.y + float(q.height)), ImVec2(q.u0, q.v1),
                           ImVec2(q.u1, q.v0), c);
        }
        if (pushed) dl->PopTextureID();
    }
}

void DrawText(ImDrawList* dl, GraphicsDevice& device, const Text& text, const Color& color, const InputField* caretField,
              const Space& space) {
    std::string str = TextLayout::VisibleText(text);
    bool caret = caretField && caretField->caretVisible();
    // An empty field still goes on when its caret is visible, so there is something to show where
    // typing starts.
    if (str.empty() && !caret) return;
    // Skips text smaller than one pixel: size 20 at 0.04 pixels per unit is 0.8. Written as a
    // negated test so that a NaN scale is skipped too.
    if (!(float(std::max(1, text.fontSize)) * TextLayout::PixelsPerUnit(text) >= 1)) return;
    FontAtlas& atlas = FontAtlas::Shared();
    // Only the screen rectangle's position and size are used, not the four corners, so glyphs are
    // drawn upright.
    Rect screen = text.rectTransform().screenRect();
    TextLayoutRequest rq;
    rq.text = str;
    rq.face = FontAtlas::FaceOfName(text.font);
    rq.pixels = TextLayout::PixelSize(text);
    rq.boxWidth = screen.width;
    rq.boxHeight = screen.height;
    rq.lineSpacing = text.lineSpacing;
    rq.alignment = int(text.alignment);
    TextLayoutResult layout = TextLayout::Layout(atlas, rq);
    // Whole pixels from here on: glyphs were rendered for exactly this grid.
    float left = std::round(screen.x), top = std::round(space.height - screen.yMax());
    ImU32 c = ToImColor(color);
    EmitGlyphs(dl, device, layout, left, top, space.scale, c);
    auto at = [&](float x, float y) { return ImVec2((left + x) / space.scale.x, (top + y) / space.scale.y); };
    if (caret) {
        // A sixteenth of the text size but at least one pixel: 32 gives 2, 12 gives 1.
        float thick = std::max(1.0f, float(layout.pixels) / 16);
        ImVec2 a = at(layout.caretX + 1, layout.caretTop), b = at(layout.caretX + 1 + thick, layout.caretTop + float(layout.pixels));
        dl->AddRectFilled(a, b, c);
    }
}

} // namespace

void UiDrawer::DrawLabel(GraphicsDevice& device, std::string_view text, float centreX, float centreY, int pixels,
                         const Color& color, const Color& outline) {
    // No box size is set; the layout's origin is put on the given point and the MiddleCenter
    // alignment does the centring.
    TextLayoutRequest rq;
    rq.text = text;
    rq.pixels = pixels;
    rq.alignment = int(TextAnchor::MiddleCenter);
    TextLayoutResult layout = TextLayout::Layout(FontAtlas::Shared(), rq);
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // Coordinates go through undivided, so a pixel here is one ImGui unit, while Draw divides by
    // the framebuffer scale.
    ImVec2 scale(1, 1);
    float left = std::round(centreX), top = std::round(centreY);
    if (outline.a > 0) {
        // The outline is offset by a 24th of the text size, at least 1: size 48 gives 2.
        float o = std::max(1.0f, std::round(float(layout.pixels) / 24));
        // Four shifted copies go down first, so the label drawn afterwards covers their middle and
        // leaves only the rim.
        for (ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)})
            EmitGlyphs(dl, device, layout, left + d.x, top + d.y, scale, ToImColor(outline));
    }
    EmitGlyphs(dl, device, layout, left, top, scale, ToImColor(color));
}

void UiDrawer::Draw(Engine& engine, GraphicsDevice& device, int width, int height) {
    auto* es = engine.GetSystem<EventSystem>();
    if (!es) return;
    // Kept between calls and compared with the EventSystem's own size, not with width and height.
    // The refresh has to come before any rectangle is read below.
    static int laidOutWidth = 0, laidOutHeight = 0;
    if (laidOutWidth != es->screenWidth() || laidOutHeight != es->screenHeight()) {
        // The window changed size since the last layout pass.
        es->RefreshLayout();
        laidOutWidth = es->screenWidth();
        laidOutHeight = es->screenHeight();
    }
    ImGuiIO& io = ImGui::GetIO();
    Space space;
    space.height = float(height);
    // A scale of zero or less counts as 1, since every position is divided by it.
    space.scale = ImVec2(io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1,
                         io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1);
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    ImVec4 screen(0, 0, float(width) / space.scale.x, float(height) / space.scale.y);
    for (Canvas* canvas : es->CanvasesInDrawOrder()) {
        // Built anew for each canvas and frame, so the raw pointers and state tints in it are not
        // carried over.
        Extras ex;
        std::unordered_set<const GameObject*> viewports;
        Walk(canvas->gameObject(), nullptr, space, viewports, ex);
        for (Graphic* g : canvas->GraphicsInDrawOrder()) {
            if (g->IsDestroyed() || !g->isActiveAndEnabled()) continue;
            Color color = g->color();
            if (auto it = ex.tint.find(g); it != ex.tint.end()) color = Mul(color, it->second);
            // Fully transparent graphics add no triangles; the negated test also drops a NaN
            // alpha.
            if (!(color.a > 0)) continue;
            auto clipIt = ex.clip.find(g);
            bool clipped = clipIt != ex.clip.end();
            if (clipped) {
                ImVec4 r = Intersect(clipIt->second, screen);
                // Leaves before the push, so each PushClipRect is still matched by the pop at the
                // end of the loop body.
                if (r.z <= r.x || r.w <= r.y) continue;
                dl->PushClipRect(ImVec2(r.x, r.y), ImVec2(r.z, r.w), true);
            }
            // A graphic that is none of these three kinds draws nothing.
            if (auto* img = dynamic_cast<const Image*>(g)) {
                DrawImage(dl, device, *img, ToImColor(color), space);
            } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
                DrawRawImage(dl, device, *raw, ToImColor(color), space);
            } else if (auto* text = dynamic_cast<const Text*>(g)) {
                auto caret = ex.caretOf.find(text);
                DrawText(dl, device, *text, color, caret == ex.caretOf.end() ? nullptr : caret->second, space);
            }
            if (clipped) dl->PopClipRect();
        }
    }
}

} // namespace engine::detail
