#pragma once
// Slides the lock panel in from the right (startAnim) or out to the left, linearly over
// 0.3 s of scaled time, then holds isMoving 0.1 s more. Run on the component that owns the
// panel, so it stops with it.
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

namespace Fernwick::Data::Levels::StopTheLock {

class ScreenMove {
public:
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float SETTLE_SECONDS = 0.1f;

    static inline bool isMoving = false;

    static engine::Routine Move(engine::RectTransform* rect, bool startAnim);
};

} // namespace Fernwick::Data::Levels::StopTheLock
