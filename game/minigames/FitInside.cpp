/*
 * Refits the layout every frame, so it follows a resized parent.
 */
#include "game/minigames/FitInside.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Data::Levels {

void FitInside::LateUpdate() {
    engine::RectTransform* parent = engine::RectTransform::Of(gameObject()).parentRect();
    if (!parent || designSize.x <= 0 || designSize.y <= 0) return;
    engine::Rect r = parent->rect();
    // An 800 by 400 design in a 400 by 300 parent gives min(1, 0.5, 0.75) = 0.5.
    float scale = std::min({1.0f, r.width / designSize.x, r.height / designSize.y});
    // An empty parent rect keeps the previous scale.
    if (scale > 0 && transform().localScale().x != scale) transform().SetLocalScale(scale);
}

} // namespace Fernwick::Data::Levels
