/*
 * Turns board positions into canvas positions late in each frame, when the Updates have already
 * moved things. Images, rungs and columns all go through ToCanvas, so they shift together as the
 * camera moves. Objects and columns are held by weak reference, and one that is gone hides its
 * image or is passed over.
 */
#include "game/minigames/cubeup/BoardView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/cubeup/TileController.h"

namespace Fernwick::Data::Levels::CubeUp {

void BoardView::Track(engine::GameObject& object, engine::RectTransform& image) { items_.push_back({&object, &image}); }

void BoardView::TrackColumn(TileController& column, engine::RectTransform& image, float width) {
    // The pivot is the middle of the top edge, so LateUpdate can place the column's top and let
    // its height grow downwards.
    image.SetPivot({0.5f, 1});
    columns_.push_back({&column, &image, width});
}

void BoardView::AddRungs(std::vector<engine::RectTransform*> marks, float x, float spacing) {
    // LateUpdate divides by the spacing, so a line with zero or less is dropped.
    if (spacing > 0) rungs_.push_back({std::move(marks), x, spacing});
}

// With the camera at (0, 3), the board point (1, 5) lands at (100, 200). With no camera the
// board's origin is the centre.
engine::Vec2 BoardView::ToCanvas(const engine::Vec3& world) const {
    engine::Vec3 eye = boardCamera ? boardCamera->position() : engine::Vec3(0);
    return {(world.x - eye.x) * UNIT, (world.y - eye.y) * UNIT};
}

void BoardView::LateUpdate() {
    for (const Item& item : items_) {
        engine::GameObject* o = item.object.Get();
        bool shown = o && !o->IsDestroyed() && o->activeInHierarchy();
        if (item.image->gameObject().activeSelf() != shown) item.image->gameObject().SetActive(shown);
        if (shown) item.image->SetAnchoredPosition(ToCanvas(o->transform().position()));
    }
    const engine::Rect view = engine::RectTransform::Of(gameObject()).rect();
    const float bottom = view.yMin();
    const float eyeY = boardCamera ? boardCamera->position().y : 0;
    for (const Rungs& line : rungs_) {
        // The highest multiple of the spacing at or below the view's bottom edge. With the camera
        // at 12, a bottom of -500 and a spacing of 2, the edge is at 7 m and the first mark at 6,
        // then 8, 10 and so on. The same few marks thus serve any height.
        float first = std::floor((eyeY + bottom / UNIT) / line.spacing) * line.spacing;
        for (size_t i = 0; i < line.marks.size(); ++i) {
            engine::Vec2 at = ToCanvas({line.x, first + float(i) * line.spacing, 0});
            engine::RectTransform* mark = line.marks[i];
            const float half = mark->sizeDelta().y / 2;
            bool inside = at.y - half > view.yMin() && at.y + half < view.yMax();
            if (mark->gameObject().activeSelf() != inside) mark->gameObject().SetActive(inside);
            if (inside) mark->SetAnchoredPosition(at);
        }
    }
    for (const Column& c : columns_) {
        TileController* tile = c.tile.Get();
        if (!tile) continue;
        engine::Vec2 top = ToCanvas(tile->transform().position());
        // A top below the view is held at its edge, giving a height of 0 instead of a negative
        // one.
        top.y = std::max(top.y, bottom);
        c.image->SetAnchoredPosition(top);
        c.image->SetSizeDelta({c.width * UNIT, top.y - bottom});
    }
}

} // namespace Fernwick::Data::Levels::CubeUp
