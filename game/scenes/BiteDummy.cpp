/*
 * Takes damage until health runs out, then lies flattened until a timed routine restores it.
 */
#include "game/scenes/BiteDummy.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Fernwick::Game {

void BiteDummy::GetHit(IDamagable*, float damage) {
    // A NaN would turn health into NaN, and the dummy would no longer count as dead.
    if (IsDead() || !std::isfinite(damage)) return;
    ++hits;
    health -= damage;
    if (IsDead()) {
        transform().SetLocalScale(engine::Vec3(1, 0.3f, 1));
        StartRoutine(StandUp());
    }
}

engine::Routine BiteDummy::StandUp() {
    co_await engine::WaitForSeconds(standUpAfter);
    health = maxHealth;
    transform().SetLocalScale(engine::Vec3(1));
}

} // namespace Fernwick::Game
