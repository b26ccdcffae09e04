#pragma once
// The engine templates of the pickups, the breakable props and their hit effect, named as
// their pool entries:
//   "Coin", "HealthPack"                               pickups for the item spawner
//   "DestructibleFence", "DestructibleBench", "DestructibleLog"   props (tag "Destructible")
//   "HitFx"                                            the props' hit burst (their fxName)
class ObjectPoolManager;

namespace engine {
class Engine;
}

namespace Fernwick::Game {

namespace ItemNames {
constexpr const char* COIN = "Coin";
constexpr const char* HEALTH_PACK = "HealthPack";
constexpr const char* DESTRUCTIBLE_FENCE = "DestructibleFence";
constexpr const char* DESTRUCTIBLE_BENCH = "DestructibleBench";
constexpr const char* DESTRUCTIBLE_LOG = "DestructibleLog";
constexpr const char* HIT_FX = "HitFx";
constexpr const char* DESTRUCTIBLE_TAG = "Destructible";
} // namespace ItemNames

// Registers (or replaces) every template above. Without visuals the objects carry no meshes
// or particles (headless tests).
void RegisterItemTemplates(engine::Engine& engine, bool visuals = true);

// Pool entries: Coin 12, HealthPack 4, HitFx 5 copies, each times scale (at least once).
void AddItemPoolEntries(ObjectPoolManager& pool, int scale = 1);

} // namespace Fernwick::Game
