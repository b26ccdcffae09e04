#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/autoplay/Autoplay.h"
#include "game/scenes/GameRegistry.h"

// How many times faster than real time the headless world runs under the autoplay (animals,
// spawners, quests, physics, navigation, visibility). Target: at least 30×.
static void BM_HeadlessWorldRealTimeFactor(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("fernwick_bench_" + std::to_string(::getpid()));
    engine::Platform::SetDataDirOverride(dir.string());
    engine::Engine eng(engine::EngineConfig{.seed = 1});
    Fernwick::Game::RegisterGame(eng);
    Fernwick::Game::Autoplay::Install(eng, 1);
    eng.LoadSceneNow("game");
    // Past the start: spawners fill their rings first.
    for (int i = 0; i < 1800; ++i) eng.Step(1 / 60.f);
    const int framesPerIteration = 600;  // ten seconds of game time
    for (auto _ : state)
        for (int i = 0; i < framesPerIteration; ++i) eng.Step(1 / 60.f);
    double simulated = double(state.iterations()) * framesPerIteration / 60.0;
    state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    eng.Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessWorldRealTimeFactor)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();
