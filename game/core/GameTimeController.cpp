/*
 * Pausing sets the engine's time scale to 0 and resuming sets it to 1; pauses are not counted, so
 * one Resume ends several.
 */
#include "game/core/GameTimeController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Fernwick::Game {

void GameTimeController::Pause() {
    engine::Log::Info("call pause");
    engine::Time::SetTimeScale(0);
}

void GameTimeController::Resume() {
    engine::Log::Info("call resume");
    engine::Time::SetTimeScale(1);
}

GameTime GameTimeController::GetLevelTime() const { return GameTime(engine::Time::timeSinceLevelLoad()); }

} // namespace Fernwick::Game
