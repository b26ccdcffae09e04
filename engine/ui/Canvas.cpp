/*
 * Sizes and scales root canvases to the screen and lists the graphics below a canvas. An enabled
 * canvas is registered with the EventSystem, whose RefreshLayout calls ApplyScreen before
 * rebuilding the layout. ApplyScreen takes its scale from scaleFactor, which combines the screen
 * size, the canvas settings and a user scale shared by the whole process.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

static uint64_t g_canvasSequence = 0;
static float g_userScale = 1;

bool Canvas::SetUserScale(float scale) {
    if (!std::isfinite(scale) || scale < kMinUserScale || scale > kMaxUserScale) {
        Log::Warning("Canvas: UI scale " + std::to_string(scale) + " is out of range; it stays " + std::to_string(g_userScale));
        return false;
    }
    // An unchanged scale skips the layout pass.
    if (scale == g_userScale) return true;
    g_userScale = scale;
    if (Engine::HasCurrent())
        if (auto* es = Engine::Current().GetSystem<EventSystem>()) es->RefreshLayout();
    return true;
}

float Canvas::userScale() { return g_userScale; }

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    // Counts from 1 across the process; EventSystem uses it to order canvases with equal
    // sortingOrder.
    sequence_ = ++g_canvasSequence;
}

void Canvas::OnEnable() { EventSystem::Get().RegisterCanvas(this); }
void Canvas::OnDisable() {
    // Looks the system up without creating it, since there is nothing to unregister from a system
    // that does not exist.
    if (auto* es = Engine::Current().GetSystem<EventSystem>()) es->UnregisterCanvas(this);
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const {
    for (auto* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first hit, so the outermost canvas wins.
    for (auto* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(constantScale) && constantScale > 0 ? constantScale : 1;
    auto& es = EventSystem::Get();
    float w = float(es.screenWidth()), h = float(es.screenHeight());
    Vec2 ref = referenceResolution;
    // Written as !(x > 0) so that NaN is caught too; a bad reference falls back to 800x600.
    if (!(ref.x > 0) || !(ref.y > 0) || !std::isfinite(ref.x) || !std::isfinite(ref.y)) ref = {800, 600};
    float match = std::isfinite(matchWidthOrHeight) ? math::Clamp01(matchWidthOrHeight) : 0;
    // On a 1600x600 screen with reference 800x600, logW is 1 and logH is 0. Match 0.5 gives 2^0.5,
    // about 1.41, while Expand takes the smaller and gives 1.
    float logW = std::log2(w / ref.x), logH = std::log2(h / ref.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logW, logH)) * g_userScale;
    return std::exp2(logW + (logH - logW) * match) * g_userScale;
}

Vec2 Canvas::size() const {
    auto& es = EventSystem::Get();
    return Vec2(float(es.screenWidth()), float(es.screenHeight())) / scaleFactor();
}

void Canvas::ApplyScreen() const {
    // Any parent, with or without a Canvas, leaves the placement to the normal layout.
    if (transform().parent()) return;
    auto& rt = RectTransform::Of(gameObject());
    auto& es = EventSystem::Get();
    float s = scaleFactor();
    Vec2 screen(float(es.screenWidth()), float(es.screenHeight()));
    rt.anchorMin_ = rt.anchorMax_ = Vec2(0);
    rt.pivot_ = Vec2(0.5f);
    // For a 1600x1200 screen at factor 2 the rect is 800x600 units, centred at (800, 600) with
    // local scale 2.
    rt.sizeDelta_ = screen / s;
    rt.anchoredPosition_ = screen / 2.0f;
    rt.written_ = rt.anchoredPosition_;
    rt.hasWritten_ = true;
    Vec3 pos(screen / 2.0f, 0);
    if (transform().localPosition() != pos) transform().SetLocalPosition(pos);
    if (transform().localScale() != Vec3(s)) transform().SetLocalScale(s);
}

// Parents go before their children, so children draw on top. An inactive object drops its whole
// subtree. Disabled graphics are not filtered here; RaycastAll checks for that itself.
static void Collect(const GameObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* g = CachedCast<Graphic>(c.get()); g && !c->IsDestroyed()) out.push_back(g);
    for (auto* ch : o.transform().children()) Collect(ch->gameObject(), out);
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    Collect(gameObject(), out);
    return out;
}

} // namespace engine
