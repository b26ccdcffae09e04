// Live animals on a flat world around the deer: AI decisions, nav agents, trigger bodies,
// animators. WorldFrame times whole engine frames; AnimalDecisions only the bots' own
// per-frame work (decision, state actions, wander searches).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameState.h"
#include "game/core/Layers.h"
#include "game/core/Player.h"
#include "game/scenes/PlayerDeerBuilder.h"
#include "game/world/AnimalBot.h"
#include "game/world/BotController.h"
#include "game/world/ObjectPoolManager.h"
#include "game/world/WorldTemplates.h"

using namespace Fernwick::Game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct LiveWorld {
    engine::Engine eng;
    std::vector<AnimalBot*> bots;

    // mixed: a third each of aggressive, coward and peaceful animals (the wolf's values).
    explicit LiveWorld(int count, bool mixed = false) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // Same density at every count (200 animals on a 120 m disc), so the cost per animal
        // compares; the ground reaches past the disc.
        const float radius = 120.0f * std::sqrt(float(count) / 200.0f);
        const float side = std::max(300.0f, 2 * radius + 60);
        auto* g = eng.CreateGameObject("Ground");
        g->SetLayer(Layers::Ground);
        g->transform().SetPosition({0, -0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->SetSize({side, 1, side});
        auto* src = g->AddComponent<engine::NavMeshSource>();
        src->SetBox({0, 0, 0}, {side, 1, side});
        src->area = Layers::Ground;
        auto& nav = eng.GetOrAddSystem<engine::NavMeshSystem>();
        nav.SetCacheFolder("");
        nav.Bake();

        WorldContent content;
        SpeciesDef wolf = WorldContent::Defaults().species[1];
        wolf.poolMaximum = count;
        content.species = {wolf};
        if (mixed)
            for (const char* kind : {"coward", "peaceful"}) {
                SpeciesDef other = wolf;
                other.name = wolf.name + "_" + kind;
                other.kind = kind;
                content.species.push_back(other);
            }
        RegisterWorldTemplates(eng, content);
        BotController* spawner = nullptr;
        ObjectPoolManager* pool = nullptr;
        {
            engine::Engine::BuildScope scope(eng);
            eng.CreateGameObject("GameState")->AddComponent<GameState>();
            pool = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName)->AddComponent<ObjectPoolManager>();
            AddWorldPoolEntries(*pool, content);
            BuildPlayerDeer(eng, {0, 0, 0});
            SpawnerSettings quiet;
            quiet.maxObjectCount = 0;
            quiet.spawnTime = 1000;
            spawner = BuildBotController(eng, quiet, "Spawner");
        }
        eng.Step(kDt);
        engine::RandomSource rng(42);
        for (int i = 0; i < count; ++i) {
            // A few start within pursuit range of the deer.
            engine::Vec2 p = rng.InsideUnitCircle() * radius;
            engine::Vec3 at(p.x, 0, p.y);
            const SpeciesDef& species = content.species[size_t(i) % content.species.size()];
            auto* o = pool->Acquire(species.name, at, engine::math::Identity());
            auto* bot = o->GetComponent<AnimalBot>();
            o->GetComponent<engine::NavMeshAgent>()->Warp(at);
            bot->spawner = spawner;
            bots.push_back(bot);
        }
        eng.StepFrames(120, kDt);  // settle: paths planned, wander targets chosen
    }
};

void BM_WorldFrame(benchmark::State& state) {
    LiveWorld world(int(state.range(0)));
    for (auto _ : state) world.eng.Step(kDt);
    state.counters["animals"] = double(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same world with the three temperaments side by side; half the cowards and peaceful
// animals hurt by the deer first, so cowards flee and peaceful animals fight as they would in play.
void BM_WorldFrameMixedTemperaments(benchmark::State& state) {
    LiveWorld world(int(state.range(0)), true);
    IDamagable* deer = world.eng.FindObjectOfType<Player>();
    for (size_t i = 0; i < world.bots.size(); ++i)
        if (i % 3 != 0 && i % 2 == 0) world.bots[i]->GetHit(deer, 0.01f);
    for (auto _ : state) world.eng.Step(kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldFrameMixedTemperaments)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_AnimalDecisions(benchmark::State& state) {
    LiveWorld world(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        for (AnimalBot* b : world.bots) b->Update();
        // Keep the world moving so wander targets get reached and replanned as in play. The
        // moved colliders reach the physics world here, as they would at the next physics
        // step: that cost belongs to the frame (WorldFrame), not to the first bot that asks.
        state.PauseTiming();
        if (++frame % 4 == 0) {
            world.eng.Step(kDt);
            engine::Physics::SyncTransforms();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Target: the time per animal (1 / items_per_second) flat from 50 to 500 animals.
BENCHMARK(BM_AnimalDecisions)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
