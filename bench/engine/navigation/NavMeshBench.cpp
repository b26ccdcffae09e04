// Crowd cost per frame: 300 animals wandering a 400 m terrain (target: under 1 ms a frame on
// one core), and the bake time of a 600 m terrain.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"

using namespace engine;

namespace {
// A smooth surface that stays within 4.2 m of zero. The terrain samples and the agents' positions
// both use it, so starts and targets lie on the ground.
float TerrainHeight(float x, float z) {
    return 3.0f * std::sin(x * 0.031f) * std::cos(z * 0.027f) + 1.2f * std::sin(x * 0.11f + z * 0.07f);
}

// Samples are stored row by row along x, at z * samples + x. They stand 1 m apart, so 401 samples
// a side span 400 m.
void AddTerrain(Engine& eng, int samples) {
    std::vector<float> h(size_t(samples) * size_t(samples));
    for (int z = 0; z < samples; ++z)
        for (int x = 0; x < samples; ++x) h[size_t(z) * size_t(samples) + size_t(x)] = TerrainHeight(float(x), float(z));
    eng.CreateGameObject("terrain")->AddComponent<NavMeshSource>()->SetHeightField(samples, samples, 1.0f, h, {0, 0, 0});
}

struct Lcg {
    uint32_t s = 12345;
    // Dropping the low 8 bits leaves a 24-bit integer, which a float holds exactly. The result is
    // therefore at least 0 and strictly below 1, and the fixed seed repeats the same sequence on
    // every run.
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1 << 24);
    }
};

void BM_Crowd300AgentsOn400mTerrain(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Warning);
    Engine eng;
    auto& nav = eng.GetOrAddSystem<NavMeshSystem>();
    nav.SetCacheFolder("");
    AddTerrain(eng, 401);
    if (!nav.Bake()) {
        state.SkipWithError("bake failed");
        return;
    }
    Lcg rng;
    auto pick = [&](const Vec3& around) {
        Vec3 p = around + Vec3((rng.Next() - 0.5f) * 80, 0, (rng.Next() - 0.5f) * 80);
        // The offset is up to 40 m on each axis, so a point near the border could leave the
        // terrain: x = 390 plus 30 gives 420, which becomes 395. Height is taken after clamping,
        // because it depends on the final x and z.
        p.x = std::clamp(p.x, 5.0f, 395.0f);
        p.z = std::clamp(p.z, 5.0f, 395.0f);
        p.y = TerrainHeight(p.x, p.z);
        return p;
    };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 300; ++i) {
        auto* o = eng.CreateGameObject("deer");
        o->transform().SetPosition(pick(Vec3(200, 0, 200) + Vec3((rng.Next() - 0.5f) * 360, 0, (rng.Next() - 0.5f) * 360)));
        auto* a = o->AddComponent<NavMeshAgent>();
        a->SetDestination(pick(o->transform().position()));
        agents.push_back(a);
    }
    eng.StepFrames(30, 1.0f / 60.0f);  // first paths planned
    for (auto _ : state) {
        // Agents that have arrived get a new target, so the crowd keeps walking and replanning is
        // part of the measured frame. The pending check comes first so that a request still being
        // planned is not replaced.
        for (auto* a : agents)
            if (!a->pathPending() && a->remainingDistance() < 2) a->SetDestination(pick(a->transform().position()));
        eng.Step(1.0f / 60.0f);
    }
    // These figures describe the crowd after the last frame only; they are not averaged over the
    // run.
    int onMesh = 0;
    float speed = 0;
    for (auto* a : agents) {
        onMesh += a->isOnNavMesh();
        speed += glm::length(a->velocity());
    }
    state.counters["agentsOnMesh"] = onMesh;
    state.counters["meanSpeed"] = speed / float(agents.size());
    state.counters["polygons"] = nav.lastBake().polygons;
}
BENCHMARK(BM_Crowd300AgentsOn400mTerrain)->Unit(benchmark::kMicrosecond);

void BM_Bake600mTerrain(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Warning);
    for (auto _ : state) {
        // The engine is built, filled and destroyed inside the timed loop, so the figure covers
        // that work as well as the bake.
        Engine eng;
        auto& nav = eng.GetOrAddSystem<NavMeshSystem>();
        nav.SetCacheFolder("");
        AddTerrain(eng, 601);
        NavMeshBakeSettings s;
        s.threads = int(state.range(0));
        if (!nav.Bake(s)) state.SkipWithError("bake failed");
        state.counters["tiles"] = nav.lastBake().tiles;
    }
}
BENCHMARK(BM_Bake600mTerrain)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
