#include <benchmark/benchmark.h>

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
