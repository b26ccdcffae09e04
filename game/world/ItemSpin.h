#pragma once
// Turns a pickup's model about the vertical axis, and bobs it gently, so pickups catch the eye.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Game {

class ItemSpin : public engine::Component {
public:
    float degreesPerSecond = 180;
    float bobHeight = 0.08f;  // metres, up and down around the start height
    float bobPeriod = 1.6f;   // seconds

    void Start() override;
    void Update() override;

private:
    engine::Vec3 basePosition_{0};
    float phase_ = 0;
};

} // namespace Fernwick::Game
