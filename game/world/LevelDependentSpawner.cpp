/*
 * Turns the saved characters list into the spawner's names and quota: one candidate while there is
 * no consort, otherwise none. It listens to the list only while enabled and recomputes on each new
 * subscription, so changes made in between are picked up. Placed bots share one acquisition path,
 * and only the counted ones enter the list that the quota is based on.
 */
#include "game/world/LevelDependentSpawner.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/data/GameData.h"
#include "game/skills/SkillData.h"
#include "game/world/Bot.h"

namespace Fernwick::Game {

void LevelDependentSpawner::Start() {
    auto* data = Data::GameData::Instance();
    skillData = data ? data->skillData.get() : nullptr;
    if (!skillData) {
        engine::Log::Warning(gameObject().name() + ": no skill data; no mate candidate is placed");
        botNames.clear();
        maxObjectCount = 0;
        return;
    }
    Listen();
}

void LevelDependentSpawner::OnEnable() {
    Spawner::OnEnable();
    if (started()) Listen();  // the first time, Start finds the skill data first
}

// Reached from both Start and OnEnable; the flag keeps a second call from adding the listeners
// twice.
void LevelDependentSpawner::Listen() {
    if (!skillData || subscribed_) return;
    skillData->characters.Added.AddListener(this, &LevelDependentSpawner::ChangeBots);
    skillData->characters.Removed.AddListener(this, &LevelDependentSpawner::ChangeBots);
    subscribed_ = true;
    ChangeBots();  // a consort taken while switched off counts too
}

void LevelDependentSpawner::OnDisable() {
    if (subscribed_ && skillData) {
        skillData->characters.Added.RemoveListener(this, &LevelDependentSpawner::ChangeBots);
        skillData->characters.Removed.RemoveListener(this, &LevelDependentSpawner::ChangeBots);
    }
    subscribed_ = false;
}

// Only the names and the quota change here; bots already placed stay where they are.
void LevelDependentSpawner::ChangeBots() {
    if (skillData && skillData->HasNoCosort()) {
        botNames = {consortName};
        maxObjectCount = 1;
    } else {
        botNames.clear();
        maxObjectCount = 0;
    }
}

void LevelDependentSpawner::ReturnInPull(Bot* obj) {
    if (!obj) return;
    Unlist(obj);
    ReleaseToPool(obj);
}

void LevelDependentSpawner::ReturnInPullAllBots() {
    // Walks a copy, so the loop stays valid even if a release alters spawnedObjects. Bots placed
    // by SpawnBaby are not listed and so are not released here.
    auto listed = spawnedObjects;
    for (auto& ref : listed)
        if (Bot* bot = ref.Get()) ReleaseToPool(bot);
    spawnedObjects.clear();
}

engine::GameObject* LevelDependentSpawner::Place(const engine::Vec3& position, const std::string& name,
                                                 bool counted) {
    Bot* bot = AcquireBot(name, position);
    if (!bot) return nullptr;
    if (counted) spawnedObjects.emplace_back(bot);
    // Moves the navigation agent itself to the spot, so it does not carry on from where the pooled
    // bot was last used.
    if (auto* agent = bot->GetComponent<engine::NavMeshAgent>()) agent->Warp(position);
    // Set for uncounted bots too, so they also know which spawner placed them.
    bot->spawner = this;
    return &bot->gameObject();
}

engine::GameObject* LevelDependentSpawner::Spawn(const engine::Vec3& position, const std::string& name) {
    return Place(position, name, true);
}

engine::GameObject* LevelDependentSpawner::SpawnBaby(const engine::Vec3& position, const std::string& name) {
    return Place(position, name, false);
}

void LevelDependentSpawner::RemoveFromSpawner(Bot* obj) { Unlist(obj); }

} // namespace Fernwick::Game
