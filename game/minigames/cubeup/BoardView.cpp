#include "game/minigames/cubeup/BoardView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/cubeup/TileController.h"

namespace Fernwick::Data::Levels::CubeUp {

void BoardView::Track(engine::GameObject& object, engine::RectTransform& image) { items_.push_back({&object, &image}); }

void BoardView::TrackColumn(TileController& column, engine::RectTransform& image, float width) {
    image.SetPivot({0.5f, 1});
    columns_.push_back({&column, &image, width});
}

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
    const float bottom = engine::RectTransform::Of(gameObject()).rect().yMin();
    for (const Column& c : columns_) {
        TileController* tile = c.tile.Get();
        if (!tile) continue;
        engine::Vec2 top = ToCanvas(tile->transform().position());
        top.y = std::max(top.y, bottom);
        c.image->SetAnchoredPosition(top);
        c.image->SetSizeDelta({c.width * UNIT, top.y - bottom});
    }
}

} // namespace Fernwick::Data::Levels::CubeUp
