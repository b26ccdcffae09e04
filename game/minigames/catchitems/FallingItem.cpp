/*
 * Lowers an item at a steady speed until it rests on a floor, which Start looks up once by name.
 */
#include "game/minigames/catchitems/FallingItem.h"

#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

void FallingItem::Start() {
    // Searches from the parent upwards, so the nearest match wins; a floor set beforehand is kept.
    for (engine::Transform* t = transform().parent(); t && !floor; t = t->parent())
        if (engine::Transform* found = t->Find(floorName)) floor = &engine::RectTransform::Of(found->gameObject());
}

void FallingItem::Update() {
    // Compares screen edges, since the two may have different parents. Without a floor the item
    // keeps falling.
    if (floor && engine::RectTransform::Of(gameObject()).screenRect().yMin() <= floor->screenRect().yMax()) return;
    engine::Vec3 p = transform().localPosition();
    p.y -= speed * engine::Time::deltaTime();
    transform().SetLocalPosition(p);
}

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
