/*
 * Places pooled bots around the player and hands back those that stray too far. Awake repairs the
 * scene data, looks up the pool and the player and caches the squared removal radius, which the
 * two routines started by OnEnable rely on. Spawn turns a ray-tested spot into a listed and
 * announced bot, while CheckFarObjects prunes dead references and passes one far bot to
 * ReturnInPull, which subclasses supply. Pool exceptions are caught here, so a failed acquire or
 * release costs one object and not the routine.
 */
#include "game/world/Spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/world/Bot.h"
#include "game/world/ObjectPoolManager.h"

namespace Fernwick::Game {

namespace {
bool Finite(float v) { return std::isfinite(v); }
} // namespace

void Spawner::SanitizeSettings() {
    if (sanitized_) return;
    sanitized_ = true;
    const std::string who = gameObject().name() + ": ";
    // The finite test is needed as well, because NaN <= 0 is false and would pass.
    if (!Finite(spawnTime) || spawnTime <= 0) {
        engine::Log::Error(who + "spawnTime must be positive; using 5");
        spawnTime = 5;
    }
    if (maxObjectCount < 0) {
        engine::Log::Error(who + "maxObjectCount must not be negative; using 0");
        maxObjectCount = 0;
    }
    // The three radii are replaced together, since mixing defaults with scene values could break
    // their order again. For example 20, 90, 80 fails on 90 < 80 and becomes 20, 50, 80.
    if (!Finite(spawnMinRadius) || !Finite(spawnMaxRadius) || !Finite(spawnDestroyRadius) || spawnMinRadius < 0 ||
        !(spawnMinRadius < spawnMaxRadius) || !(spawnMaxRadius < spawnDestroyRadius)) {
        engine::Log::Error(who + "needs 0 <= spawnMinRadius < spawnMaxRadius < spawnDestroyRadius; using 20, 50, 80");
        spawnMinRadius = 20;
        spawnMaxRadius = 50;
        spawnDestroyRadius = 80;
    }
}

void Spawner::Awake() {
    SanitizeSettings();
    EnsurePool();
    if (auto* p = gameObject().engine().FindWithTag("Player")) player = p;
    // Has to follow SanitizeSettings, which may have changed the radius.
    spawnDestroyRadiusSquare = spawnDestroyRadius * spawnDestroyRadius;
    spawnedObjects.clear();
}

void Spawner::OnEnable() {
    StartRoutine(SpawnLoop());
    StartRoutine(FarCheckLoop());
}

bool Spawner::EnsurePool() {
    if (pool) return true;
    // Looking for the object first keeps Instance from logging its own error on each try in a
    // scene without a pool; the message below then appears once per spawner.
    if (gameObject().engine().Find(ObjectPoolManager::kPoolObjectName)) {
        try {
            pool = &ObjectPoolManager::Instance();
        } catch (const ObjectPoolException&) {
        }
    }
    if (!pool && !reportedNoPool_) {
        reportedNoPool_ = true;
        engine::Log::Error(gameObject().name() + ": no object pool in the scene; nothing is placed");
    }
    return bool(pool);
}

engine::Routine Spawner::SpawnLoop() {
    // Read once when the routine starts, so a later change of spawnTime does not reach a running
    // loop.
    const float period = spawnTime;
    while (true) {
        co_await engine::WaitForSeconds(period);
        const auto& names = Names();
        if (SpawnedCount() < maxObjectCount && !names.empty())
            Spawn(names[size_t(engine::Random::Range(0, int(names.size())))]);
    }
}

engine::Routine Spawner::FarCheckLoop() {
    const float period = spawnTime;
    while (true) {
        co_await engine::WaitForSeconds(period);
        CheckFarObjects();
    }
}

std::optional<engine::Vec3> Spawner::FindPositionForSpawn() {
    // The reference is weak, so a player that is missing or gone is looked up again on each call,
    // while the warning is logged once.
    if (!player) {
        if (auto* p = gameObject().engine().FindWithTag("Player")) player = p;
        if (!player) {
            if (!reportedNoPlayer_) {
                reportedNoPlayer_ = true;
                engine::Log::Warning(gameObject().name() + ": no object tagged \"Player\"; nothing is placed");
            }
            return std::nullopt;
        }
    }
    const engine::Vec3 center = player->transform().position();
    const float minSqr = spawnMinRadius * spawnMinRadius;
    for (int attempt = 0; attempt < MAX_SPOT_ATTEMPTS; ++attempt) {
        const engine::Vec2 offset = engine::Random::insideUnitCircle() * spawnMaxRadius;
        const engine::Vec3 candidate = center + engine::Vec3(offset.x, SPAWN_RAY_HEIGHT, offset.y);
        const float dx = candidate.x - center.x, dz = candidate.z - center.z;
        // Points too near the centre are thrown away, which turns the disc into a ring; each one
        // still uses up an attempt. With radii 20 and 50, an offset of (15, 10) gives 325 < 400
        // and is rejected.
        if (dx * dx + dz * dz < minSqr) continue;
        engine::RaycastHit hit;
        // The ray tests the wide raycastMask and the hit is then checked against allowToSpawnMask.
        // Water or an obstacle met first therefore rejects the spot, where a ray for ground alone
        // would place the bot underneath.
        if (engine::Physics::Raycast(candidate, engine::Vec3(0, -1, 0), hit, SPAWN_RAY_LENGTH, raycastMask) &&
            hit.collider && (allowToSpawnMask & Layers::Bit(hit.collider->layer())))
            return hit.point;
    }
    return std::nullopt;
}

Bot* Spawner::AcquireBot(const std::string& name, const engine::Vec3& position) {
    if (!EnsurePool()) return nullptr;
    engine::GameObject* object = nullptr;
    try {
        object = pool->Acquire(name, position, engine::math::Identity());
    } catch (const ObjectPoolException&) {
        return nullptr;  // the pool has logged why
    }
    // An enforced pool answers null instead of throwing when it has nothing to lend.
    if (!object) return nullptr;
    Bot* bot = object->GetComponent<Bot>();
    if (!bot) {
        engine::Log::Error(gameObject().name() + ": pooled \"" + name + "\" carries no Bot; given back");
        try {
            pool->Release(object);
        } catch (const ObjectPoolException&) {
        }
        return nullptr;
    }
    return bot;
}

Bot* Spawner::Spawn(const std::string& name) {
    auto spot = FindPositionForSpawn();
    if (!spot) return nullptr;
    Bot* bot = AcquireBot(name, *spot);
    if (!bot) return nullptr;
    spawnedObjects.emplace_back(bot);
    // Handlers run with the bot already listed but before this call sets bot->spawner. The
    // position is applied after them, to the transform and to the navigation agent.
    NewBotSpawned(bot);
    bot->transform().SetPosition(*spot);
    if (auto* agent = bot->GetComponent<engine::NavMeshAgent>()) agent->Warp(*spot);
    bot->spawner = this;
    return bot;
}

void Spawner::CheckFarObjects() {
    if (!player) return;
    const engine::Vec3 center = player->transform().position();
    // The far bot is only remembered here, because ReturnInPull takes it off the list and would
    // disturb the loop over that list.
    Bot* far = nullptr;
    for (auto& ref : spawnedObjects) {
        Bot* bot = ref.Get();
        if (!bot) continue;
        // Height counts too: with a radius of 80, a bot 60 m to the side and 60 m below gives 7200
        // > 6400 and is handed back.
        if (engine::math::SqrMagnitude(bot->transform().position() - center) > spawnDestroyRadiusSquare) {
            far = bot;
            break;
        }
    }
    // Objects destroyed outside the pool no longer count.
    std::erase_if(spawnedObjects, [](const engine::WeakRef<Bot>& r) { return !r; });
    if (far) ReturnInPull(far);
}

bool Spawner::Unlist(Bot* obj) {
    auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                           [obj](const engine::WeakRef<Bot>& r) { return r.Get() == obj; });
    if (it == spawnedObjects.end()) return false;
    spawnedObjects.erase(it);
    return true;
}

void Spawner::ReleaseToPool(Bot* obj) {
    if (!obj || !EnsurePool()) return;
    try {
        pool->Release(&obj->gameObject());
    } catch (const ObjectPoolException&) {
        // Logged by the pool; the spawner goes on with the rest.
    }
}

} // namespace Fernwick::Game
