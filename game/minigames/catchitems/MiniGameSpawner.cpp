/*
 * Keeps items coming for as long as its object is active: the routine waits, checks the number
 * alive, then makes one item at a random point. spawnedObj lists the live items; Spawn adds to it,
 * and DestroyObj takes out both caught and timed-out ones.
 */
#include "game/minigames/catchitems/MiniGameSpawner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/minigames/catchitems/SpawnedObject.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

void MiniGameSpawner::Init() {
    spawnedObj.clear();
    StartRoutine(Spawning());
}

engine::Routine MiniGameSpawner::Spawning() {
    while (gameObject().activeInHierarchy()) {
        co_await engine::WaitForSeconds(spawnTime);
        if (int(spawnedObj.size()) <= maxCount) Spawn();
    }
}

void MiniGameSpawner::Spawn() {
    if (spawnPositions.empty() || itemPrefabs.empty()) return;
    engine::Transform* point = spawnPositions[size_t(engine::Random::Range(0, int(spawnPositions.size())))];
    const std::string& prefab = itemPrefabs[size_t(engine::Random::Range(0, int(itemPrefabs.size())))];
    engine::GameObject* go = engine::Engine::Current().Instantiate(prefab, point);
    SpawnedObject* item = go ? go->GetComponent<SpawnedObject>() : nullptr;
    // An object without the component could never be timed or caught, so it is destroyed rather
    // than left on the field.
    if (!item) {
        engine::Log::Error("Catch-items: template '" + prefab + "' makes no item");
        if (go) engine::Engine::Current().Destroy(go);
        return;
    }
    go->transform().SetLocalPosition({0, 0, 0});
    item->Init(this);
    spawnedObj.push_back(item);
}

void MiniGameSpawner::DestroyObj(SpawnedObject* item) {
    auto it = std::find(spawnedObj.begin(), spawnedObj.end(), item);
    // An item no longer listed is ignored, so a catch and a time-out cannot both remove it.
    if (it == spawnedObj.end()) return;
    item->Destroy();
    spawnedObj.erase(it);
}

void MiniGameSpawner::OnDisable() {
    // SpawnedObject::Destroy does not touch this list, so it can be walked here and emptied
    // afterwards.
    for (SpawnedObject* item : spawnedObj) item->Destroy();
    spawnedObj.clear();
}

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
