/*
 * Fits the table into the field's screen rectangle from LateUpdate, then places the target rings
 * at the same scale. Fit sets scale_, screenCentre_ and viewCentre_ before ScreenOf reads them, so
 * rings and camera agree. Without a usable field or table size it returns early and the last fit
 * stays.
 */
#include "game/minigames/pinball/TableView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/minigames/pinball/TargetPoint.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

engine::Vec2 TableView::ScreenOf(engine::Vec2 p) const { return screenCentre_ + (p - viewCentre_) * scale_; }

void TableView::LateUpdate() { Fit(); }

void TableView::Fit() {
    if (!cameraGame || !field || !table || size.x <= 0 || size.y <= 0) return;
    engine::Rect r = field->screenRect();
    if (r.width <= 0 || r.height <= 0) return;
    scale_ = std::min(r.width / size.x, r.height / size.y);
    screenCentre_ = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    const engine::Vec2 fieldCentre = r.center();
    // Shifts the view the opposite way to the field: with the field's centre 100 px right of the
    // screen's at 50 px per metre, the camera looks 2 m left of the table's centre.
    viewCentre_ = centre - (fieldCentre - screenCentre_) / scale_;

    cameraGame->orthographic = true;
    cameraGame->orthographicSize = engine::Screen::height() * 0.5f / scale_;
    cameraGame->transform().SetPositionAndRotation(
        table->TransformPoint(engine::Vec3(viewCentre_, -CAMERA_DISTANCE)), table->rotation());

    if (!points) return;
    for (engine::Transform* child : points->transform().children()) {
        auto* point = child->gameObject().GetComponent<TargetPoint>();
        if (!point) continue;
        engine::Vec2 at = ScreenOf(point->spot), local, edge;
        if (!points->ScreenPointToLocal(at, local) ||
            !points->ScreenPointToLocal(at + engine::Vec2(2 * point->radius * scale_, 0), edge))
            continue;
        auto& rt = engine::RectTransform::Of(child->gameObject());
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetAnchoredPosition(local);
        // Measured between two converted points, so the diameter is in the parent's local units,
        // not screen pixels.
        float d = edge.x - local.x;
        rt.SetSizeDelta({d, d});
    }
}

} // namespace Fernwick::Data::Levels::MiniGamePinball
