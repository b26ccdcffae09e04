#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/GameState.h"
#include "game/scenes/GameRegistry.h"

// How many times faster than real time the headless world runs under the autoplay (animals,
// spawners, quests, physics, navigation, visibility). Target: at least 100×.
//
// The autoplay starts from the menu as a player would: it answers the consent form and the
// first-launch window and walks into the world; the clock starts once the world has played
// for half a minute. `paused` is the share of measured frames the world stood still (a window
// open): those cost little, so a high share flatters the figure.
static void BM_HeadlessWorldRealTimeFactor(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("fernwick_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Platform::SetDataDirOverride(dir.string());
    engine::Engine eng(engine::EngineConfig{.seed = 1});
    Fernwick::Game::RegisterGame(eng);
    Fernwick::Game::Autoplay::Install(eng, 1);
    eng.LoadSceneNow("menu");
    constexpr float kDt = 1 / 60.f;
    for (int i = 0; i < 36000 && !Fernwick::Game::GameState::instance; ++i) eng.Step(kDt);
    if (!Fernwick::Game::GameState::instance) {
        state.SkipWithError("the autoplay never reached the world");
        return;
    }
    // Past the start: spawners fill their rings first.
    for (int i = 0; i < 1800; ++i) eng.Step(kDt);
    const int framesPerIteration = 600;  // ten seconds of game time
    long long paused = 0, frames = 0;
    for (auto _ : state)
        for (int i = 0; i < framesPerIteration; ++i) {
            eng.Step(kDt);
            ++frames;
            if (engine::Time::timeScale() <= 0) ++paused;
        }
    double simulated = double(state.iterations()) * framesPerIteration / 60.0;
    state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["paused"] = frames ? double(paused) / double(frames) : 0;
    eng.Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessWorldRealTimeFactor)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();
