/*
 * Supplies the shared parts of a UI element: its colour, its rect, its canvas lookup and the
 * pointer test against that rect.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

// One non-finite channel rejects the whole colour and the old one stays; finite values are stored
// unclamped.
void Graphic::SetColor(const Color& c) {
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) {
        static std::unordered_set<std::string> warned;  // once per object name
        if (warned.insert(name()).second) Log::Warning("Graphic '" + name() + "': non-finite colour ignored");
        return;
    }
    color_ = c;
}

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

// Tests geometry only; raycastTarget and the enabled state are not consulted here.
bool Graphic::RaycastHit(Vec2 screen) const { return rectTransform().ContainsScreenPoint(screen); }

} // namespace engine
