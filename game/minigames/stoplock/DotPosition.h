#pragma once
// The dot on the lock's ring: its holder turns about z so the dot child sits on the ring a
// little ahead of the needle, on one side or the other. Angles in degrees, counter-clockwise.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/minigames/stoplock/LockGameHelper.h"

namespace engine {
class RectTransform;
class Transform;
}

namespace Fernwick::Data::Levels::StopTheLock {

class DotPosition : public LockGameHelper {
public:
    static constexpr float MIN_OFFSET = 30, MAX_OFFSET = 90;  // degrees from the needle
    static constexpr float GROW_SECONDS = 0.2f;

    engine::Transform* dotTransform = nullptr;
    engine::RectTransform* dotRectTransform = nullptr;

    // Puts the dot 30-90 degrees to either side of the needle and grows it in.
    void DoPosition();
    void SetRotation(float degrees);
    void HideDot();

    float GetDotSize() const;
    // On the lock face (see OnFace).
    engine::Vec2 GetPosition() const;
    float GetRotation() const { return angle_; }  // in [0, 360)
    bool isLeftOfScreen() const { return angle_ >= 0 && angle_ < 180; }

private:
    engine::Routine Grow();
    float angle_ = 0;
    engine::RoutineHandle grow_;
};

} // namespace Fernwick::Data::Levels::StopTheLock
