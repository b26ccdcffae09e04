// What the animals cost in the real world scene, with the content quotas as shipped and with
// every quota (spawners, pickups, pool sizes) ten times higher. Target: the tenfold world's
// animal share of the frame at most ten times the shipped one (`share_ratio` <= 10).
//
// The animal share is the difference between two runs of the same world under the autoplay:
// one with its animals and one whose animal spawners place none (plants and pickups as in the
// first). It holds everything the animals cost: their decisions, nav agents and crowd, trigger
// bodies, animators, health bars, and what the autoplay and the family spend on them. Frames are
// timed in thread CPU time, and only those in which the world ran (a window open pauses it).
// Both worlds are measured full and whole: the spawners are topped up to their quotas at once
// and again every second, and the deer is kept alive, outside the timed frames (a ring is
// otherwise built one object per spawn period, a mini-game empties it, and a death reloads the
// world); the world plays half a minute before the clock starts.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FakeClock.h"
#include "engine/platform/Platform.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/WorldBuilder.h"
#include "game/world/BotController.h"
#include "tests/game/SpawnerTopUp.h"

using namespace Fernwick::Game;

namespace {

constexpr float kDt = 1 / 60.f;
constexpr int kWarmFrames = 1800;
constexpr int kMeasuredFrames = 3600;  // a minute of game time
constexpr int kTopUpFrames = 60;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The world's three spawners (the plant spawner is not held by the hub: found by its object).
void TopUpAll(engine::Engine& eng) {
    GameState* hub = GameState::instance;
    if (!hub) return;
    engine::GameObject* plants = eng.Find("PlantSpawner");
    for (BotController* c : {hub->forestController, hub->villageController,
                             plants ? plants->GetComponent<BotController>() : nullptr})
        if (c) Fernwick::test::TopUp(*c);
}

// A herd ten times the size soon overwhelms the deer; a death would reload the world in the
// middle of the measurement, so the deer is healed before every frame (outside the clock).
void KeepDeerAlive() {
    if (GameState* hub = GameState::instance; hub && hub->player && !hub->player->IsDead())
        hub->player->SetHealth(hub->player->MaxHealth());
}

int LiveAnimals(const GameState& hub) {
    int n = 0;
    for (BotController* c : {hub.forestController, hub.villageController})
        if (c) n += c->SpawnedCount();
    return n;
}

struct WorldRun {
    bool ok = false;
    double cpuPerFrame = 0;  // s, over the frames in which the world ran
    double animals = 0;      // mean placed animals over those frames
    double paused = 0;       // share of measured frames the world stood still
};

// One measured frame; out of line so that a profiler can count these frames alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredStep*').
[[gnu::noinline]] void MeasuredStep(engine::Engine& eng) { eng.Step(kDt); }

WorldRun PlayWorld(int quotaScale, bool animals) {
    WorldRun run;
    const WorldOptions saved = CurrentWorldOptions();
    CurrentWorldOptions().quotaScale = quotaScale;
    CurrentWorldOptions().animals = animals;
    auto dir = std::filesystem::temp_directory_path() / ("fernwick_quota_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Platform::SetDataDirOverride(dir.string());
    // A clock that stands still: the hourly prize must not come due sooner in a slower run
    // (under a profiler), or that run would play, and pause, differently.
    engine::Platform::SetClock(std::make_shared<engine::FakeClock>());
    {
        engine::Engine eng(engine::EngineConfig{.seed = 1});
        RegisterGame(eng);
        Autoplay::Install(eng, 1);
        eng.LoadSceneNow("menu");
        for (int i = 0; i < 36000 && !GameState::instance; ++i) eng.Step(kDt);
        if (GameState::instance) {
            TopUpAll(eng);
            for (int i = 0; i < kWarmFrames; ++i) {
                KeepDeerAlive();
                eng.Step(kDt);
                if (i % kTopUpFrames == 0) TopUpAll(eng);
            }
            double cpu = 0, animalFrames = 0;
            int ran = 0;
            for (int i = 0; i < kMeasuredFrames; ++i) {
                if (i % kTopUpFrames == 0) TopUpAll(eng);
                KeepDeerAlive();
                const bool running = engine::Time::timeScale() > 0;
                const double before = ThreadCpuSeconds();
                MeasuredStep(eng);
                if (!running || !GameState::instance) continue;
                cpu += ThreadCpuSeconds() - before;
                animalFrames += LiveAnimals(*GameState::instance);
                ++ran;
            }
            run.ok = ran > 0;
            run.cpuPerFrame = ran ? cpu / ran : 0;
            run.animals = ran ? animalFrames / ran : 0;
            run.paused = 1 - double(ran) / kMeasuredFrames;
        }
        eng.Shutdown();
    }
    std::filesystem::remove_all(dir);
    engine::Platform::SetClock(nullptr);
    CurrentWorldOptions() = saved;
    return run;
}

const char* const kNoWorld = "the autoplay never reached the world, or it stood paused throughout";

// One world alone: quota scale, animals (1) or none (0). For profiling one side of the figure.
void BM_WorldUnderAutoplay(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    WorldRun run;
    for (auto _ : state) run = PlayWorld(int(state.range(0)), state.range(1) != 0);
    if (!run.ok) {
        state.SkipWithError(kNoWorld);
        return;
    }
    state.counters["frame_us"] = run.cpuPerFrame * 1e6;
    state.counters["animals"] = run.animals;
    state.counters["paused"] = run.paused;
}
BENCHMARK(BM_WorldUnderAutoplay)
    ->ArgNames({"quota", "animals"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({10, 1})
    ->Args({10, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_TenfoldQuotaAnimalShare(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    WorldRun shipped, shippedBare, tenfold, tenfoldBare;
    for (auto _ : state) {
        shipped = PlayWorld(1, true);
        shippedBare = PlayWorld(1, false);
        tenfold = PlayWorld(10, true);
        tenfoldBare = PlayWorld(10, false);
    }
    if (!shipped.ok || !shippedBare.ok || !tenfold.ok || !tenfoldBare.ok) {
        state.SkipWithError(kNoWorld);
        return;
    }
    const double share1 = shipped.cpuPerFrame - shippedBare.cpuPerFrame;
    const double share10 = tenfold.cpuPerFrame - tenfoldBare.cpuPerFrame;
    // Times in µs of CPU per running frame.
    state.counters["frame_1x_us"] = shipped.cpuPerFrame * 1e6;
    state.counters["frame_10x_us"] = tenfold.cpuPerFrame * 1e6;
    state.counters["animal_share_1x_us"] = share1 * 1e6;
    state.counters["animal_share_10x_us"] = share10 * 1e6;
    state.counters["animals_1x"] = shipped.animals;
    state.counters["animals_10x"] = tenfold.animals;
    state.counters["share_ratio"] = share1 > 0 ? share10 / share1 : 0;
    // Per placed animal: flat when the cost grows no faster than the animals do.
    state.counters["per_animal_1x_us"] = shipped.animals > 0 ? share1 / shipped.animals * 1e6 : 0;
    state.counters["per_animal_10x_us"] = tenfold.animals > 0 ? share10 / tenfold.animals * 1e6 : 0;
    state.counters["paused_max"] =
        std::max({shipped.paused, shippedBare.paused, tenfold.paused, tenfoldBare.paused});
}
// One iteration is four whole runs of the world (some ten seconds of CPU); repeat it to see the
// spread:
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
BENCHMARK(BM_TenfoldQuotaAnimalShare)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
