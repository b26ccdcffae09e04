#pragma once
// Filling a spawner's ring at once, as it would stand after quota × spawnTime seconds near a
// deer that stays put: for tests and benchmarks of a full world.
#include "engine/core/Random.h"
#include "game/world/BotController.h"

namespace Fernwick::test {

// Places objects until the spawner holds its quota, or no spot is found five times running.
inline void TopUp(Game::BotController& spawner) {
    const auto& names = spawner.botNames;
    if (names.empty()) return;
    for (int misses = 0; spawner.SpawnedCount() < spawner.maxObjectCount && misses < 5;)
        if (!spawner.Spawn(names[size_t(engine::Random::Range(0, int(names.size())))])) ++misses;
}

} // namespace Fernwick::test
