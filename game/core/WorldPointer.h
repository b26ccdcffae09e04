#pragma once
// The pointer in the world: a left press on free screen (no widget under it, no window open)
// bites; a drag that started on free screen with the left or right button turns the camera.
// A press on a widget (a button, the on-screen stick) never reaches the world.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Game {

class WorldPointer : public engine::Component {
public:
    float dragThreshold = 10;  // pixels a left press moves before it turns the camera

    // Pixels the pointer dragged the camera this frame (0 when not dragging).
    engine::Vec2 LookDelta() const { return lookDelta_; }
    bool Biting() const { return biting_; }

    void Update() override;
    void OnDisable() override;

private:
    void StopBiting();
    bool FreeScreen() const;
    bool leftFree_ = false, rightFree_ = false, leftDragging_ = false, biting_ = false;
    engine::Vec2 pressedAt_{0};
    engine::Vec2 lookDelta_{0};
};

} // namespace Fernwick::Game
