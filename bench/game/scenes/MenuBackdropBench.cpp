#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/scenes/MenuBackdrop.h"
#include "game/scenes/PathRibbon.h"
#include "game/scenes/GroundSurface.h"
#include "game/scenes/WorldBuilder.h"
#include "game/world/WorldLayout.h"

// Building the main menu's picture of the home clearing (terrain patch, trees, house, paths,
// the deer), meshes included; the GPU upload is not in it. Target: well under 200 ms, so the
// menu is up in less than a second.
static void BM_MenuBackdropBuild(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        engine::Engine eng;
        engine::GameObject* camera = eng.CreateGameObject("Main Camera");
        camera->AddComponent<engine::Camera>();
        Fernwick::Game::WorldOptions options;
        benchmark::DoNotOptimize(Fernwick::Game::BuildMenuBackdrop(eng, *camera, options).deer);
    }
}
BENCHMARK(BM_MenuBackdropBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// The world's path ribbons, laid over the whole world's ground.
static void BM_WorldPathRibbons(benchmark::State& state) {
    Fernwick::Game::WorldLayout layout(7);
    const auto ground = Fernwick::Game::GroundSurface::OfWorld(layout);
    for (auto _ : state)
        benchmark::DoNotOptimize(Fernwick::Game::PathRibbons(layout.Paths(), ground, Fernwick::Game::WorldLayout::kWaterLevel));
}
BENCHMARK(BM_WorldPathRibbons)->Unit(benchmark::kMillisecond);
