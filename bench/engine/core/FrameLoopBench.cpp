#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "engine/core/Engine.h"

namespace {
struct Ticking : engine::Component {
    float acc = 0;
    void Update() override { acc += engine::Time::deltaTime(); }
};
} // namespace

// Dispatch cost per component per frame: Update + LateUpdate + FixedUpdate passes over
// 10 000 components on 1 000 objects. Target: under 50 ns per component.
static void BM_FrameDispatch(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine eng;
    const int count = int(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        auto* go = eng.CreateGameObject("obj");
        for (int k = 0; k < 10; ++k) go->AddComponent<Ticking>();
    }
    eng.Step(1.0f / 60.0f);
    for (auto _ : state) eng.Step(1.0f / 60.0f);
    state.counters["ns_per_component"] = benchmark::Counter(
        double(state.iterations()) * double(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

namespace {
struct Inert : engine::Component {};
} // namespace

// Destroying N objects in one frame: each object has two components and hangs under one
// shared parent (the usual layout of pooled and spawned things). The cost per object must
// stay flat from 2k to 16k; a linear search per object in the destroy path makes it grow.
static void BM_DestroyManyInOneFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<engine::Engine> engine;
        engine::Engine& eng = engine.emplace();
        auto* holder = eng.CreateGameObject("holder");
        std::vector<engine::GameObject*> objects;
        objects.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            auto* go = eng.CreateGameObject("obj", &holder->transform());
            go->AddComponent<Inert>();
            go->AddComponent<Ticking>();
            objects.push_back(go);
        }
        eng.Step(1.0f / 60.0f);
        state.ResumeTiming();
        for (auto* go : objects) eng.Destroy(go);
        eng.Step(1.0f / 60.0f);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        double(state.iterations()) * double(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyManyInOneFrame)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);
