#pragma once
// The lock's needle. It waits for the first tap of a level, then turns a full circle every
// `time` seconds; a tap with its tip over the dot is a hit and sends it back the other way,
// a tap off the dot or a dot left behind is a miss. Taps come from the pointer (below the
// top tenth of the screen), Fire1, Jump or Submit.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/minigames/stoplock/LockGameHelper.h"

namespace engine {
class Transform;
}

namespace Fernwick::Data::Levels::StopTheLock {

class Player : public LockGameHelper {
public:
    static constexpr float IGNORED_TOP = 0.9f;  // presses above this fraction of the height

    bool firstMove = true;
    float time = 2.7f;  // seconds per full turn
    int direction = 1;
    engine::Transform* playerTransform = nullptr;  // the tip

    // A press on the lock's tap area (screen pixels), taken by the next Update.
    void Press(engine::Vec2 screen);

    float Angle() const { return angle_; }
    void SetAngle(float degrees);
    engine::Vec2 TipPosition() const;  // in the lock face's space
    bool TipOnDot();

    void Update() override;
    void OnDisable() override;

private:
    bool Tapped();
    void StartTurn();
    void StopTurn();
    engine::Routine Turn();

    float angle_ = 0;
    bool pressed_ = false;
    bool isAfter_ = false;
    engine::RoutineHandle turn_;
};

} // namespace Fernwick::Data::Levels::StopTheLock
