/*
 * Runs a single wait per enabled period and destroys the object when it ends.
 */
#include "game/utils/TimeDestroyer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Fernwick::Utils {

void TimeDestroyer::OnEnable() {
    // Stopping the earlier wait first keeps two from running together.
    StopRoutine(wait_);
    wait_ = StartRoutine(DestroyLater());
}

void TimeDestroyer::OnDisable() { StopRoutine(wait_); }

engine::Routine TimeDestroyer::DestroyLater() {
    co_await engine::WaitForSeconds(destroyTime);
    engine::Engine::Current().Destroy(&gameObject());
}

} // namespace Fernwick::Utils
