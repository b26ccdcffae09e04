/*
 * Gives a marker the player's heading through a routine that starts when the marker becomes
 * visible and stops when it becomes invisible or is disabled.
 */
#include "game/ui/MapObjectRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"

namespace Fernwick::Game {

void MapObjectRotation::Start() {
    if (!player)
        if (auto* hub = GameState::instance; hub && hub->player) player = &hub->player->transform();
}

void MapObjectRotation::Turn() {
    // At time scale zero the rotation is left alone, so a pose given during a pause stays.
    if (!player || engine::Time::timeScale() <= 0) return;
    float yaw = engine::math::EulerAngles(player->rotation()).y;
    // A heading of 90 gives a yaw of 270.
    transform().SetRotation(engine::math::Euler(-90, yaw + 180, 0));
}

engine::Routine MapObjectRotation::FollowLoop() {
    for (;;) {
        Turn();
        co_await engine::WaitForSeconds(PERIOD);
    }
}

void MapObjectRotation::OnBecameVisible() {
    // Stops an earlier loop first, so a repeated callback cannot leave two running.
    StopRoutine(followCr);
    followCr = StartRoutine(FollowLoop());
}

void MapObjectRotation::OnBecameInvisible() { StopRoutine(followCr); }
void MapObjectRotation::OnDisable() { StopRoutine(followCr); }

} // namespace Fernwick::Game
