#pragma once
// Every spawnTime seconds, one chance in four, while the game runs: a coin or a slow-down
// at a random x across the board, at the spawner's height (it rides above the camera).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Fernwick::Data::Levels::CubeUp {

class CombatTextManager;
class CubeController;
class GameManager;
class ObjectPooling;

class CoinPowerSpawner : public engine::Component {
public:
    static constexpr float HALF_WIDTH = 2.5f;  // metres either side of the board's middle

    CombatTextManager* textManager = nullptr;
    ObjectPooling* pool = nullptr;
    CubeController* cubeController = nullptr;
    GameManager* gameManager = nullptr;
    float spawnTime = 1.3f;
    int coinPoints = 1;
    float speedSlowDown = 60;  // percent of the speed kept

    void Setup();

private:
    engine::Routine Spawning();
    void Spawn();
};

} // namespace Fernwick::Data::Levels::CubeUp
