// What a text costs the UI drawer each frame (layout on a warm atlas) and once per new size
// (rendering its glyphs with FreeType).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

namespace {

const char* const kLabels[] = {"Achievements", "Достижения и улучшения", "每日奖励已经可以领取了"};

void BM_TextLayoutWarm(benchmark::State& state) {
    engine::FontAtlas atlas;
    engine::TextLayoutRequest rq;
    rq.text = kLabels[state.range(0)];
    rq.face = state.range(0) == 2 ? engine::FontFace::Cjk : engine::FontFace::Latin;
    rq.pixels = 24;
    rq.boxWidth = 300;
    rq.boxHeight = 60;
    rq.alignment = 4;
    engine::TextLayout::Layout(atlas, rq);
    for (auto _ : state) benchmark::DoNotOptimize(engine::TextLayout::Layout(atlas, rq));
}
BENCHMARK(BM_TextLayoutWarm)->Arg(0)->Arg(1)->Arg(2);

// A label's glyphs at a size not yet used: the cost of a new size appearing on screen.
void BM_TextLayoutNewSize(benchmark::State& state) {
    auto atlas = std::make_unique<engine::FontAtlas>();
    engine::TextLayoutRequest rq;
    rq.text = kLabels[1];
    rq.boxWidth = 600;
    int size = 12;
    for (auto _ : state) {
        rq.pixels = size;
        benchmark::DoNotOptimize(engine::TextLayout::Layout(*atlas, rq));
        // Sizes 12 to 48 px, then a fresh atlas, so every round renders its glyphs anew.
        if (++size > 48) {
            state.PauseTiming();
            atlas = std::make_unique<engine::FontAtlas>();
            size = 12;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TextLayoutNewSize);

} // namespace
