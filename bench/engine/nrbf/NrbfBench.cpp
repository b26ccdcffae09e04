// Writing and reading a graph the size of a full save (seven sections, four characters, 50
// achievement records). Target: under 2 ms each.

#include <benchmark/benchmark.h>

#include "engine/nrbf/Nrbf.h"
#include "tests/engine/nrbf/SampleSave.h"

namespace {

using namespace engine::nrbf;

void BM_WriteFullSave(benchmark::State& state) {
    // Built once before the loop, so only the writing is timed.
    const Value save = test::SampleSave();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto r = Write(save);
        if (!r.IsOk()) state.SkipWithError(r.Error().c_str());
        bytes = r.Get().size();
        // Keeps the compiler from discarding a result that nothing else uses.
        benchmark::DoNotOptimize(r);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteFullSave)->Unit(benchmark::kMicrosecond);

void BM_ReadFullSave(benchmark::State& state) {
    // The input is encoded before the clock starts, and each iteration decodes the same bytes.
    // Freeing the decoded result at the end of each round is part of the time.
    const auto bytes = Write(test::SampleSave()).Take();
    for (auto _ : state) {
        auto r = Read(bytes);
        if (!r.IsOk()) state.SkipWithError(r.Error().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadFullSave)->Unit(benchmark::kMicrosecond);

void BM_DumpFullSaveJson(benchmark::State& state) {
    const Value save = test::SampleSave();
    // The time includes destroying the temporary result as well as building it.
    for (auto _ : state) benchmark::DoNotOptimize(ToJson(save));
}
BENCHMARK(BM_DumpFullSaveJson)->Unit(benchmark::kMicrosecond);

}  // namespace
