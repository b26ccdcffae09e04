#pragma once
// Shakes a transform about where it was: each frame a random offset and tilt scaled by the
// intensity, which falls by DECAY per frame (0.15 lasts 75 frames). Offsets are intensity ×
// UNITS in the transform's parent space (canvas units). It is put back when the shake ends;
// whoever stops it early puts it back itself.
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Fernwick::Data::Levels::StopTheLock {

class ScreenShake {
public:
    static constexpr float DECAY = 0.002f;
    static constexpr float UNITS = 120.0f;

    static engine::Routine Shake(engine::Transform* transform, float intensity);
};

} // namespace Fernwick::Data::Levels::StopTheLock
