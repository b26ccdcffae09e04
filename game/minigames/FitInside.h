#pragma once
// Scales a fixed layout (a table of cards) down so its design size fits its parent's rect,
// so a narrow window shows all of it; never scales up.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Data::Levels {

class FitInside : public engine::Component {
public:
    engine::Vec2 designSize{100, 100};  // canvas units

    void LateUpdate() override;
};

} // namespace Fernwick::Data::Levels
