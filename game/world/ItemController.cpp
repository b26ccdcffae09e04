/*
 * Keeps pickups around the player with two independent loops over one shared list of weak
 * references: one loop adds a pickup while the live count is under the quota, the other hands back
 * a pickup that is too far away. Start must find the player before either loop runs, and later
 * enables restart both. A placed pickup gets a pointer to this controller, so collecting it comes
 * back through ReturnInPull, which frees its place in the quota.
 */
#include "game/world/ItemController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/world/InterractibleItem.h"
#include "game/world/ObjectPoolManager.h"
#include "game/world/ObjectPoolException.h"

namespace Fernwick::Game {

using engine::Vec3;

void ItemController::Start() {
    if (!player) {
        if (auto* tagged = gameObject().engine().FindWithTag("Player")) player = &tagged->transform();
    }
    playerTr = player;
    if (!playerTr) {
        engine::Log::Warning("ItemController '" + name() + "': no player to place pickups around");
        return;
    }
    // Written as a negated comparison so that NaN is caught as well as zero and negative values;
    // infinity needs the separate test.
    if (!(spawnTime > 0) || !std::isfinite(spawnTime)) {
        engine::Log::Warning("ItemController '" + name() + "': spawnTime must be positive; using 3 s");
        spawnTime = 3;
    }
    heightOfSpawnRaycast = playerTr->position().y + 1000;
    // Squared once here so the far check can compare without a square root: 60 m becomes 3600.
    // Changing spawnDestroyRadius after Start has no effect on the check.
    spawnDestroyRadiusSquare = spawnDestroyRadius * spawnDestroyRadius;
    StartLoops();
}

// The first enable comes before Start has found the player; Start starts the loops then.
void ItemController::OnEnable() {
    if (started() && playerTr) StartLoops();
}

void ItemController::StartLoops() {
    StartRoutine(SpawnLoop());
    StartRoutine(FarCheckLoop());
}

int ItemController::SpawnedCount() const {
    return int(std::count_if(spawnedObjects.begin(), spawnedObjects.end(), [](auto& w) { return bool(w); }));
}

void ItemController::ReturnInPull(engine::GameObject* objToDelete) {
    if (!objToDelete) return;
    // Dead references are dropped in the same pass. The object is unlisted before its release, so
    // it no longer counts when the pool switches it off.
    std::erase_if(spawnedObjects, [objToDelete](auto& w) { return !w || w.Get() == objToDelete; });
    ObjectPoolManager::Instance().Release(objToDelete);
}

engine::Routine ItemController::SpawnLoop() {
    // Read once per run of the loop, so a changed spawnTime takes effect only when the loops are
    // started again.
    const float period = spawnTime;
    for (;;) {
        co_await engine::WaitForSeconds(period);
        if (bots.empty()) continue;
        const std::string& name = bots[size_t(engine::Random::Range(0, int(bots.size())))];
        if (SpawnedCount() < maxCount) Spawn(name);
    }
}

engine::Routine ItemController::FarCheckLoop() {
    const float period = spawnTime;
    for (;;) {
        co_await engine::WaitForSeconds(period);
        if (!playerTr) continue;
        Vec3 p = playerTr->position();
        for (auto& w : spawnedObjects) {
            engine::GameObject* o = w.Get();
            if (!o) continue;
            Vec3 d = o->transform().position() - p;
            if (glm::dot(d, d) > spawnDestroyRadiusSquare) {
                std::erase_if(spawnedObjects, [o](auto& x) { return x.Get() == o; });
                ObjectPoolManager::Instance().Release(o);
                // The erase has invalidated the iterators of this loop, so it must stop here; at
                // most one pickup is handed back per period.
                break;
            }
        }
    }
}

// Draws points in the outer disc and rejects those inside the inner radius, leaving the ring from
// 10 to 40 m by default. Gives up after 50 tries, for instance when the inner radius exceeds the
// outer, and then spot is left unset.
bool ItemController::FindPositionForSpawn(Vec3& spot) const {
    Vec3 p = playerTr->position();
    for (int attempt = 0; attempt < 50; ++attempt) {
        engine::Vec2 c = engine::Random::insideUnitCircle() * spawnMaxRadius;
        Vec3 candidate(p.x + c.x, p.y + heightOfSpawnRaycast, p.z + c.y);
        if (std::hypot(candidate.x - p.x, candidate.z - p.z) < spawnMinRadius) continue;
        engine::RaycastHit hit;
        // The length exceeds the starting height above the player by 1500, so the ray reaches 1500
        // m below the player whatever height Start stored.
        if (engine::Physics::Raycast(candidate, Vec3(0, -1, 0), hit, 1500 + heightOfSpawnRaycast, mask,
                                     engine::QueryTriggerInteraction::Ignore)) {
            spot = hit.point;
            return true;
        }
    }
    return false;
}

void ItemController::Spawn(const std::string& name) {
    Vec3 spot;
    if (!FindPositionForSpawn(spot)) return;
    engine::GameObject* o = nullptr;
    try {
        o = ObjectPoolManager::Instance().Acquire(name, spot, engine::math::Identity());
    } catch (const std::exception& ex) {
        engine::Log::Error("ItemController: " + std::string(ex.what()));
        return;
    }
    if (!o) return;
    for (auto* item : o->GetComponents<InterractibleItem>()) item->itemController = this;
    // A pickup released straight to the pool stays listed here, and the pool may hand out the same
    // object again; a second entry would count it twice.
    bool listed = std::any_of(spawnedObjects.begin(), spawnedObjects.end(), [o](auto& w) { return w.Get() == o; });
    if (!listed) spawnedObjects.emplace_back(o);
    if (ObjectSpawned) ObjectSpawned(o);
}

} // namespace Fernwick::Game
