/*
 * Lays out children by arithmetic alone: each row's index gives its column and its place in it,
 * and rows hang from the parent's top left corner.
 */
#include "game/ui/ColumnsLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Menu {

void ColumnsLayout::ApplyLayout() {
    std::vector<engine::RectTransform*> rows;
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform* c = t.GetChild(i);
        if (c && c->gameObject().activeSelf()) rows.push_back(&engine::RectTransform::Of(c->gameObject()));
    }
    const int cols = std::max(1, columns);
    // Rounds up, so 5 rows in 2 columns stand as 3 and 2. With no rows this is 0, but the loop
    // that divides by it does not run.
    const size_t perColumn = (rows.size() + size_t(cols) - 1) / size_t(cols);
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::RectTransform& r = *rows[i];
        const engine::Vec2 size = r.sizeDelta();
        const float x = float(i / perColumn) * (size.x + spacing);
        const float y = float(i % perColumn) * (size.y + spacing);
        r.SetAnchors({0, 1}, {0, 1});
        r.SetPivot({0, 1});
        r.SetAnchoredPosition({x, -y});
    }
}

} // namespace Fernwick::Menu
