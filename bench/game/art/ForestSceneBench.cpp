// The world at its busiest: 2 000 trees, 50 animals, terrain and water, 1280×720 off screen.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RigPoser.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "game/art/CreatureBuilder.h"
#include "game/art/Scenery.h"

using namespace engine;
using Fernwick::Art::CreatureBuilder;
using Fernwick::Art::Scenery;

namespace {

void BuildForest(Engine& eng, int trees, int animals) {
    HeightFieldSettings hs;
    hs.resolution = 129;
    hs.size = 400;
    hs.seed = 7;
    HeightField field = HeightField::Generate(hs);
    ModelKit::SpawnTerrain(eng, "Terrain", field, -2);
    auto* water = ModelKit::Spawn(eng, "Water", ModelKit::Water(400, 8), {0, -2, 0}, ModelKit::WaterMaterial());
    water->GetComponent<MeshRenderer>()->castShadows = false;
    RandomSource& rng = eng.Rng();
    auto kinds = Scenery::AllTreeKinds();
    for (int i = 0; i < trees; ++i) {
        float x = rng.Range(-190.0f, 190.0f), z = rng.Range(-190.0f, 190.0f);
        // Keeps a circle of radius 15 round the origin clear, and the camera at z = -10 stands
        // inside it. A rejected tree is not drawn again, so slightly fewer than `trees` are
        // spawned: about 0.5% of the square is excluded, some 10 of 2 000.
        if (x * x + z * z < 15 * 15) continue;
        auto kind = kinds[size_t(rng.Range(0, int(kinds.size())))];
        auto* t = ModelKit::Spawn(eng, "Tree", Scenery::Tree(kind, uint32_t(rng.Range(0, 4))),
                                  {x, field.HeightAt(x, z) - 0.1f, z});
        t->transform().SetRotation(math::Euler(0, rng.Range(0.0f, 360.0f), 0));
    }
    for (int i = 0; i < 400; ++i) {
        float x = rng.Range(-120.0f, 120.0f), z = rng.Range(-120.0f, 120.0f);
        auto kinds2 = Scenery::AllPlantKinds();
        // Indices 0, 5, 10 and so on become rocks, 80 of the 400; the others cycle through the
        // plant kinds. Each piece passes its own index as the last argument, while the trees draw
        // theirs from a small range.
        MeshPtr m = i % 5 == 0 ? Scenery::Rock(uint32_t(i)) : Scenery::Plant(kinds2[size_t(i) % kinds2.size()], uint32_t(i));
        ModelKit::Spawn(eng, "Plant", m, {x, field.HeightAt(x, z), z});
    }
    auto creatures = CreatureBuilder::AllKinds();
    const char* states[] = {"Walk", "Run", "Eat", "Idle", "Attack"};
    for (int i = 0; i < animals; ++i) {
        float x = rng.Range(-40.0f, 40.0f), z = rng.Range(5.0f, 80.0f);
        auto* a = CreatureBuilder::Build(eng, creatures[size_t(i) % creatures.size()], "Animal");
        a->transform().SetPosition({x, field.HeightAt(x, z), z});
        a->transform().SetRotation(math::Euler(0, rng.Range(0.0f, 360.0f), 0));
        // The 5 must stay equal to the length of `states`. With 50 animals each state is given to
        // ten of them.
        a->GetComponent<RigPoser>()->manual.state = states[i % 5];
    }
    auto* sun = eng.CreateGameObject("Sun");
    sun->transform().SetRotation(math::Euler(45, -30, 0));
    sun->AddComponent<Light>();
    auto* cam = eng.CreateGameObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, field.HeightAt(0, -10) + 3.0f, -10});
    cam->transform().SetRotation(math::Euler(8, 0, 0));
    auto* c = cam->AddComponent<Camera>();
    // The far plane lies 20 units beyond the fog's second distance, so scenery has faded into the
    // fog before it is cut off.
    c->farClipPlane = 220;
    RenderSettings::SetFogDistances(60, 200);
}

void ForestFrame(benchmark::State& state) {
    Engine eng;
    auto& rs = RenderSystem::Of(eng);
    WindowSettings ws;
    ws.hidden = true;
    // With vsync on, Present would wait for the display and the result would show the refresh rate
    // instead of the cost of a frame.
    ws.vsync = false;
    ws.targetFps = 0;
    ws.width = int(state.range(1));
    // Multiplies before dividing, so the integers stay exact: 1280 gives 720 and 640 gives 360.
    ws.height = ws.width * 9 / 16;
    if (!rs.CreateWindow(ws)) {
        state.SkipWithError("no OpenGL 3.3 context (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    QualitySettings::SetQualityLevel(int(state.range(0)));
    BuildForest(eng, 2000, 50);
    // Warm-up frames keep one-time work of the first frames out of the timed loop.
    for (int i = 0; i < 3; ++i) {
        eng.Step(1 / 60.f);
        rs.Present();
    }
    // Taken after the warm-up and before timing, so writing the image costs the result nothing.
    // Quality 2 at width 1280 is saved as forest_q2_1280.png.
    if (const char* dir = std::getenv("FERNWICK_SHOT_DIR"))
        rs.SaveScreenshot(std::string(dir) + "/forest_q" + std::to_string(state.range(0)) + "_" + std::to_string(state.range(1)) + ".png");
    for (auto _ : state) {
        eng.Step(1 / 60.f);
        rs.Present();
    }
    // kIsRate divides the frame count by the elapsed time: 600 frames in 10 s are reported as 60.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = rs.stats().drawCalls;
    state.counters["tris"] = rs.stats().triangles;
    state.SetLabel(rs.deviceName());
}

// No window: what visibility (OnBecameVisible / Invisible) and posing cost a headless frame.
void HeadlessForestFrame(benchmark::State& state) {
    Engine eng;
    RenderSystem::Of(eng);
    BuildForest(eng, 2000, 50);
    for (int i = 0; i < 3; ++i) eng.Step(1 / 60.f);
    for (auto _ : state) eng.Step(1 / 60.f);
    state.counters["visible"] = RenderSystem::Of(eng).stats().visibleRenderers;
}

} // namespace

BENCHMARK(HeadlessForestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Runs three quality levels at one width, then level 0 at half the width; comparing the two level
// 0 runs shows how much of the cost depends on pixels. Wall-clock time is used because waiting for
// the GPU is not CPU time.
BENCHMARK(ForestFrame)->ArgNames({"quality", "width"})->Args({0, 1280})->Args({1, 1280})->Args({2, 1280})->Args({0, 640})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
