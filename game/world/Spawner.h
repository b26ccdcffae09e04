#pragma once
// Keeps a bounded population alive in a ring around the deer. Two loops run on the same
// period: one places at most one object per period while below the quota, at a random spot
// between spawnMinRadius and spawnMaxRadius that a downward ray finds on allowed ground
// (up to MAX_SPOT_ATTEMPTS rays); the other hands back the first listed object farther than
// spawnDestroyRadius (one linear pass). Objects come from and go back to the object pool.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Layers.h"

#include "game/world/ObjectPoolManager.h"

namespace Fernwick::Game {

class Bot;
class PopupController;

class Spawner : public engine::Component {
public:
    static constexpr int MAX_SPOT_ATTEMPTS = 50;
    // The placement ray starts this far above the deer and is this long (m).
    static constexpr float SPAWN_RAY_HEIGHT = 500;
    static constexpr float SPAWN_RAY_LENGTH = 1500;

    // Scene data.
    int maxObjectCount = 5;
    float spawnTime = 5;            // s, period of both loops
    float spawnMinRadius = 20;      // m, horizontal
    float spawnMaxRadius = 50;      // m, horizontal
    float spawnDestroyRadius = 80;  // m, full 3D distance
    PopupController* popup = nullptr;
    uint32_t raycastMask = Layers::GroundAndWaterMask | Layers::ObstacleMask;
    uint32_t allowToSpawnMask = Layers::GroundMask;

    engine::Event<Bot*> Spawned;

    // Takes obj off the list (if listed) and gives it back to the pool.
    virtual void ReturnInPull(Bot* obj) = 0;
    // Gives every listed object back to the pool, in list order, and empties the list.
    virtual void ReturnInPullAllBots() = 0;

    const std::vector<engine::WeakRef<Bot>>& GetSpawnedObjects() const { return spawnedObjects; }
    int SpawnedCount() const { return int(spawnedObjects.size()); }
    void NewBotSpawned(Bot* bot) { Spawned.Raise(bot); }

    // A spot on allowed ground in the ring around the deer, or none after MAX_SPOT_ATTEMPTS.
    std::optional<engine::Vec3> FindPositionForSpawn();
    // Places one `name` from the pool (nothing when no spot is found); the placed bot or null.
    Bot* Spawn(const std::string& name);
    // One far check: hands back the first listed object beyond spawnDestroyRadius.
    void CheckFarObjects();

    void Awake() override;
    void OnEnable() override;

protected:
    // The names this spawner draws from.
    virtual const std::vector<std::string>& Names() const = 0;
    // Removes obj from the list; true when it was listed.
    bool Unlist(Bot* obj);
    void ReleaseToPool(Bot* obj);
    // Acquires name at position; null (logged) when the pool has none or it carries no Bot.
    Bot* AcquireBot(const std::string& name, const engine::Vec3& position);
    bool EnsurePool();
    // Checks the scene data once and replaces values the loops cannot work with.
    void SanitizeSettings();

    engine::WeakRef<ObjectPoolManager> pool;
    engine::WeakRef<engine::GameObject> player;
    std::vector<engine::WeakRef<Bot>> spawnedObjects;
    float spawnDestroyRadiusSquare = 0;

private:
    engine::Routine SpawnLoop();
    engine::Routine FarCheckLoop();
    bool sanitized_ = false;
    bool reportedNoPool_ = false;
    bool reportedNoPlayer_ = false;
};

} // namespace Fernwick::Game
