/*
 * Runs an endless timer that sometimes takes a pickup from the pool, hands it the links it needs,
 * places it and switches it on. The links are written at each spawn, so it does not matter what
 * the object held before.
 */
#include "game/minigames/cubeup/CoinPowerSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/minigames/cubeup/CoinAndPower.h"
#include "game/minigames/cubeup/GameManager.h"
#include "game/minigames/cubeup/ObjectPooling.h"

namespace Fernwick::Data::Levels::CubeUp {

void CoinPowerSpawner::Setup() {
    // Without this a second Setup would leave two timers running and double the rate.
    StopAllRoutines();
    StartRoutine(Spawning());
}

engine::Routine CoinPowerSpawner::Spawning() {
    for (;;) {
        co_await engine::WaitForSeconds(spawnTime);
        // One in four at 1.3 s a try makes a pickup about every 5.2 s on average.
        if (engine::Random::value() < 0.25f && gameManager && gameManager->Running()) Spawn();
    }
}

void CoinPowerSpawner::Spawn() {
    if (!pool) return;
    bool slow = engine::Random::value() < 0.5f;
    engine::GameObject* go = slow ? pool->GetSlowDown() : pool->GetCoins();
    auto* pickup = go ? go->GetComponent<CoinAndPower>() : nullptr;
    if (!pickup) return;
    pickup->spawner = this;
    pickup->textManager = textManager;
    pickup->cubeController = cubeController;
    pickup->type = slow ? CoinAndPower::Type::slowDown : CoinAndPower::Type::coins;
    if (!slow) pickup->coinPoint = coinPoints;
    engine::Vec3 at = transform().position();
    at.x = engine::Random::Range(-HALF_WIDTH, HALF_WIDTH);
    go->transform().SetPosition(at);
    // Last, because enabling starts the drift, and by then the place and links must be set.
    go->SetActive(true);
}

} // namespace Fernwick::Data::Levels::CubeUp
