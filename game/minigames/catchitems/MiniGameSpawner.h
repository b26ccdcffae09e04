#pragma once
// Creates the catch game's items at random spawn points, every spawnTime seconds while the
// number alive is at most maxCount (so maxCount + 1 can live at once), each for objectLiveTime.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class SpawnedObject;

class MiniGameSpawner : public engine::Component {
public:
    std::vector<std::string> itemPrefabs;  // templates, each with a SpawnedObject
    std::vector<engine::Transform*> spawnPositions;
    int maxCount = 8;
    float spawnTime = 1;
    float objectLiveTime = 3;
    std::vector<SpawnedObject*> spawnedObj;

    void Init();
    void DestroyObj(SpawnedObject* item);

    void OnDisable() override;

private:
    engine::Routine Spawning();
    void Spawn();
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
