#pragma once
// The item spawner: keeps a few coins and health packs scattered in a ring around the deer,
// placing one per period while below its quota and handing back one that fell too far behind.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Fernwick::Game {

class PopupController;

class ItemController : public engine::Component {
public:
    std::vector<std::string> bots;  // pool entry names of the pickups
    int maxCount = 6;
    float spawnTime = 3;
    float spawnMinRadius = 10;
    float spawnMaxRadius = 40;
    float spawnDestroyRadius = 60;
    uint32_t mask = ~0u;  // layers the placement ray may hit: any hit is accepted
    std::function<void(engine::GameObject*)> ObjectSpawned;
    engine::Transform* playerTr = nullptr;
    engine::Transform* player = nullptr;  // the deer's body (scene data; only its transform is used)
    PopupController* popup = nullptr;
    std::vector<engine::WeakRef<engine::GameObject>> spawnedObjects;
    float heightOfSpawnRaycast = 1000;
    float spawnDestroyRadiusSquare = 0;

    void ReturnInPull(engine::GameObject* objToDelete);
    int SpawnedCount() const;

    void Start() override;
    // The loops run while the component is enabled; disabling stops them.
    void OnEnable() override;

private:
    void StartLoops();
    engine::Routine SpawnLoop();
    engine::Routine FarCheckLoop();
    void Spawn(const std::string& name);
    bool FindPositionForSpawn(engine::Vec3& spot) const;
};

} // namespace Fernwick::Game
