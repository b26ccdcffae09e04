/*
 * Loads an area next to the running scene when the player enters the zone, and drives the loading
 * screen until the load is done. blockReturningFromLevel is set on the way in and used up by the
 * next entry, which is the return.
 */
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Home {

void WhenPlayerEnterAsyncLevelLoad::OnTriggerEnter(engine::Collider& other) {
    if (!Levels::QuestFeedback::IsPlayer(other)) return;
    if (blockReturningFromLevel) {
        blockReturningFromLevel = false;
        return;
    }
    // A second entry while the area is still loading would load it twice.
    if (asyncLevelLoad && !asyncLevelLoad->isDone) return;
    if (engine::Engine::Current().GetScene(sceneName)) {
        engine::Log::Warning("WhenPlayerEnterAsyncLevelLoad: \"" + sceneName + "\" is already loaded");
        return;
    }
    blockReturningFromLevel = true;
    Load(sceneName);
    // The deer waits at the zone's own position. An OnLevelLoadTeleport starting in the loaded
    // area records that spot, so its TeleportBack puts the deer inside this zone again.
    engine::Transform& deer = other.gameObject().transform();
    deer.SetPosition(transform().position());
    deer.SetRotation(transform().rotation());
}

void WhenPlayerEnterAsyncLevelLoad::Load(const std::string& name) {
    if (loading) loading->SetActive(true);
    asyncLevelLoad = engine::Engine::Current().LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    if (loadingProgress) loadingProgress->SetFillAmount(asyncLevelLoad->progress);
    StartRoutine(Follow());
}

// Checks once a frame; unlike a full scene switch, the current scene stays, so the loading screen
// must be hidden here.
engine::Routine WhenPlayerEnterAsyncLevelLoad::Follow() {
    while (asyncLevelLoad) {
        if (asyncLevelLoad->isDone) {
            if (loading) loading->SetActive(false);
            break;
        }
        if (loadingProgress) loadingProgress->SetFillAmount(asyncLevelLoad->progress);
        co_await engine::NextFrame();
    }
}

} // namespace Fernwick::Data::Home
