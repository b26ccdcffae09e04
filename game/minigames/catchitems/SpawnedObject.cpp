/*
 * Times one item's life and sees that it is destroyed once. When the time is up the item goes to
 * its spawner, which calls back into Destroy and drops it from the live list.
 */
#include "game/minigames/catchitems/SpawnedObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/minigames/catchitems/MiniGameSpawner.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

void SpawnedObject::Init(MiniGameSpawner* owner) {
    spawner = owner;
    destroy = false;
    life_ = StartRoutine(Life(owner ? owner->objectLiveTime : 0));
}

engine::Routine SpawnedObject::Life(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (spawner) spawner->DestroyObj(this);
}

void SpawnedObject::Destroy() {
    if (destroy) return;
    StopRoutine(life_);
    // Set before the engine call, so that an OnDisable caused by it does not start a second
    // destroy.
    destroy = true;
    engine::Engine::Current().Destroy(&gameObject());
}

void SpawnedObject::OnDisable() {
    // Switched off with its game: it is not coming back.
    if (!destroy) Destroy();
}

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
