#pragma once
// The field of the lock game as one big touch area: every press on it goes to the needle.
#include "engine/ui/PointerHandlers.h"
#include "game/minigames/stoplock/LockGameHelper.h"

namespace Fernwick::Data::Levels::StopTheLock {

class LockTapArea : public LockGameHelper, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
};

} // namespace Fernwick::Data::Levels::StopTheLock
