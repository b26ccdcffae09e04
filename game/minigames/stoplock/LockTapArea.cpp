/*
 * Hands each press to the needle, which decides whether it counts; without a needle it is dropped.
 */
#include "game/minigames/stoplock/LockTapArea.h"

#include "game/minigames/stoplock/Player.h"

namespace Fernwick::Data::Levels::StopTheLock {

void LockTapArea::OnPointerDown(engine::PointerEventData& e) {
    if (Player* needle = player()) needle->Press(e.position);
}

} // namespace Fernwick::Data::Levels::StopTheLock
