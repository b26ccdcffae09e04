#include "game/minigames/catchitems/FallingItem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

void FallingItem::Update() {
    engine::Vec3 p = transform().localPosition();
    p.y -= speed * engine::Time::deltaTime();
    transform().SetLocalPosition(p);
}

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
