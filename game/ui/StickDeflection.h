#pragma once
// The on-screen stick also shows where the keys or a gamepad push the deer: while nobody
// holds it, its knob sits at the movement axes' deflection (keys glide, as the deer's input
// does), so a player on a keyboard sees the same control as one on a touch screen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Joystick;
}

namespace Fernwick::Menu {

class StickDeflection : public engine::Component {
public:
    void SetStick(engine::Joystick* stick) { stick_ = stick; }
    void LateUpdate() override;

private:
    engine::WeakRef<engine::Joystick> stick_;
};

} // namespace Fernwick::Menu
