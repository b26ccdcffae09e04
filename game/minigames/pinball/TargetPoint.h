#pragma once
// A place the gold can sit: a ring on the canvas, kept over its spot on the table by the
// table view, whose fill shows how much of the target's time has gone. The gold is made at
// the spot itself, so where it lands never depends on the window.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

class TargetPoint : public engine::Component {
public:
    engine::Vec2 spot{0};  // metres, in the table's own frame
    float radius = 0.4f;   // metres: the ring's size on the table
};

} // namespace Fernwick::Data::Levels::MiniGamePinball
