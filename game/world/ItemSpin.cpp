/*
 * Spins the object and offsets it on a sine wave from the local position saved at Start, so the
 * bobbing never accumulates drift.
 */
#include "game/world/ItemSpin.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Fernwick::Game {

void ItemSpin::Start() { basePosition_ = transform().localPosition(); }

void ItemSpin::Update() {
    const float dt = engine::Time::deltaTime();
    transform().Rotate(engine::math::Up(), degreesPerSecond * dt, engine::Space::World);
    if (bobPeriod <= 0) return;
    // Wrapped to stay below 1: with a 1.6 s period, 0.4 s gives phase 0.25, the top of the bob.
    phase_ = std::fmod(phase_ + dt / bobPeriod, 1.0f);
    const float y = bobHeight * std::sin(phase_ * 2 * engine::math::kPi);
    transform().SetLocalPosition(basePosition_ + engine::Vec3(0, y, 0));
}

} // namespace Fernwick::Game
