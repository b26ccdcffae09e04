/*
 * Compares culling through the grid with a plain test of every renderer, which serves as the
 * reference answer. A seeded random world is first left still until its renderers are filed in the
 * grid, then seen from random cameras and changed between rounds. A second set of tests files a
 * single box out of view, changes it in one way and expects the very next cull to find it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr int kSettle = 40;  // frames: enough for still renderers to be filed in the grid

// The random world. All choices come from one seeded generator, so the order of calls to it
// decides the world, and adding a draw anywhere changes what every later one gives.
struct CullWorld {
    Engine eng;
    std::mt19937 rng;
    Camera* camera = nullptr;
    std::vector<GameObject*> boxes, movers;
    std::vector<MeshPtr> meshes;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // The distribution includes both ends, hence n - 1: the result is a valid index for n items. n
    // must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Of the 400 boxes, 40 hang under the group (i % 10 == 0) and 80 are movers (i % 5 == 1). The
    // two sets never overlap, as a multiple of 10 leaves 0 when divided by 5. The other 320
    // include the group's children and stay still unless Shake picks them.
    explicit CullWorld(unsigned seed) : rng(seed) {
        camera = eng.CreateGameObject("Cam")->AddComponent<Camera>();
        // Sizes range from far smaller to far larger than the usual gap between boxes, so some
        // bounds reach across much of the world.
        for (float size : {0.2f, 1.0f, 6.0f, 30.0f, 250.0f}) meshes.push_back(ModelKit::Cube(size));
        auto material = Material::Create();
        GameObject* group = eng.CreateGameObject("Group");
        for (int i = 0; i < 400; ++i) {
            // A few live under a parent that moves now and then; some move every frame.
            GameObject* o = eng.CreateGameObject("Box", i % 10 == 0 ? &group->transform() : nullptr);
            o->transform().SetPosition({Uniform(-400, 400), Uniform(-20, 40), Uniform(-400, 400)});
            o->transform().SetRotation(math::Euler(Uniform(0, 360), Uniform(0, 360), 0));
            o->SetLayer(Pick(8));
            o->AddComponent<MeshRenderer>(meshes[size_t(Pick(int(meshes.size())))], material);
            (i % 5 == 1 ? movers : boxes).push_back(o);
        }
        eng.StepFrames(kSettle, 1 / 60.f);
    }

    // Moves all movers, then makes at most one other kind of change. One time in five there is
    // none, so the movers are also tested alone.
    void Shake() {
        for (auto* o : movers) o->transform().Translate({Uniform(-3, 3), 0, Uniform(-3, 3)}, Space::World);
        switch (Pick(5)) {
        case 0: boxes[size_t(Pick(int(boxes.size())))]->transform().SetPosition({Uniform(-400, 400), 0, Uniform(-400, 400)}); break;
        // The bounds change while the transform stays as it was, so watching transforms alone
        // would miss it.
        case 1: boxes[size_t(Pick(int(boxes.size())))]->GetComponent<MeshRenderer>()->mesh = meshes[size_t(Pick(int(meshes.size())))]; break;
        // Moves the children in the world without touching their own local positions.
        case 2: eng.Find("Group")->transform().Translate({Uniform(-5, 5), 0, 0}); break;
        case 3: boxes[size_t(Pick(int(boxes.size())))]->SetLayer(Pick(8)); break;
        default: break;
        }
        eng.Step(1 / 60.f);
    }

    // Positions reach past the 400-unit edge of the world, so some views see little or nothing.
    void AimRandomly() {
        Transform& t = camera->transform();
        t.SetPosition({Uniform(-450, 450), Uniform(-10, 80), Uniform(-450, 450)});
        t.SetRotation(math::Euler(Uniform(-40, 80), Uniform(0, 360), Uniform(-10, 10)));
        camera->fieldOfView = Uniform(20, 110);
        camera->farClipPlane = Uniform(10, 600);
        camera->orthographic = Pick(8) == 0;
        camera->orthographicSize = Uniform(5, 300);
        camera->cullingMask = Pick(3) == 0 ? uint32_t(rng()) : 0xffffffffu;
        // The camera is reused, so distances from the previous round have to be cleared. Only
        // layers 0 to 7 get new ones, as no box is on another.
        camera->layerCullDistances.fill(0);
        for (int l = 0; l < 8; ++l)
            if (Pick(3) == 0) camera->layerCullDistances[size_t(l)] = Uniform(1, 200);
    }

    // Takes a copy and orders it by address, because the two culls must find the same renderers
    // but not in the same order.
    static std::vector<Renderer*> Sorted(std::vector<Renderer*> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

} // namespace

TEST(CullGrid, FindsExactlyWhatTestingEveryRendererFindsFromRandomCameras) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        CullWorld w(seed);
        auto& rs = RenderSystem::Of(w.eng);
        std::vector<Renderer*> grid, all;
        rs.CullFor(*w.camera, grid, true);  // the grid fills as culling first needs it
        // Without this, a grid that filed nothing could still match the reference and the test
        // would prove little.
        ASSERT_GT(rs.gridRenderers(), 200u) << "seed " << seed;
        size_t seenSome = 0;
        for (int round = 0; round < 150; ++round) {
            w.AimRandomly();
            for (bool mask : {true, false}) {
                rs.CullFor(*w.camera, grid, mask);
                rs.CullEveryRenderer(*w.camera, all, mask);
                ASSERT_EQ(CullWorld::Sorted(grid), CullWorld::Sorted(all)) << "seed " << seed << " round " << round;
                // Counts views that were not empty. Each seed makes 300 of them here, and more
                // than 50 must see something, or equal lists would often just be two empty ones.
                seenSome += all.empty() ? 0 : 1;
            }
            // The same view again after the world changed under it.
            w.Shake();
            // The camera has not moved since the last cull, so an answer remembered for an
            // unchanged view would be out of date here.
            rs.CullFor(*w.camera, grid, true);
            rs.CullEveryRenderer(*w.camera, all, true);
            ASSERT_EQ(CullWorld::Sorted(grid), CullWorld::Sorted(all)) << "seed " << seed << " round " << round;
        }
        EXPECT_GT(seenSome, 50u) << "the cameras should see something most of the time";
    }
}

struct FiledChange {
    const char* what;
    std::function<void(GameObject&)> change;
};

class FiledRendererChanged : public ::testing::TestWithParam<FiledChange> {};

// No frame is stepped between the change and the second cull, so culling itself has to notice that
// what it filed no longer holds.
TEST_P(FiledRendererChanged, IsCulledWhereItIsNow) {
    Engine eng;
    auto* cam = eng.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->farClipPlane = 200;
    auto* parent = eng.CreateGameObject("Parent");
    auto* box = eng.CreateGameObject("Box", &parent->transform());
    box->transform().SetPosition({0, 0, -50});  // behind the camera
    auto* mr = box->AddComponent<MeshRenderer>(ModelKit::Cube(1.0f), Material::Create());
    eng.StepFrames(kSettle, 1 / 60.f);
    auto& rs = RenderSystem::Of(eng);
    std::vector<Renderer*> out;
    rs.CullFor(*cam, out, true);
    // The box must really be in the grid and out of view first; otherwise finding it later would
    // say nothing about filed renderers.
    ASSERT_EQ(rs.gridRenderers(), 1u);
    ASSERT_TRUE(out.empty());
    GetParam().change(*box);
    rs.CullFor(*cam, out, true);
    EXPECT_EQ(out, std::vector<Renderer*>{mr}) << GetParam().what;
}

// Each change brings the box into view from z = -50. Moving the parent by 70 puts it at 20. A cube
// of 120 reaches 60 each way, from -110 to 10, and so past the camera at 0.
INSTANTIATE_TEST_SUITE_P(
    CullGrid, FiledRendererChanged,
    ::testing::Values(
        FiledChange{"moved in front", [](GameObject& o) { o.transform().SetPosition({0, 0, 20}); }},
        FiledChange{"its parent moved", [](GameObject& o) { o.transform().parent()->Translate({0, 0, 70}); }},
        FiledChange{"given a mesh that reaches into view",
                    [](GameObject& o) { o.GetComponent<MeshRenderer>()->mesh = ModelKit::Cube(120.0f); }},
        FiledChange{"its mesh grown in place",
                    [](GameObject& o) {
                        // The renderer keeps the same mesh pointer, so comparing pointers cannot
                        // reveal the change. The new bounds exist only once RecalculateBounds has
                        // run.
                        auto& mesh = *o.GetComponent<MeshRenderer>()->mesh;
                        for (auto& p : mesh.positions) p *= 120.0f;
                        mesh.RecalculateBounds();
                    }}),
    [](const auto& p) {
        // GoogleTest allows only letters, digits and underscores in these names, so "moved in
        // front" becomes "moved_in_front". The cast matters because isalnum is undefined for
        // negative char values.
        std::string n = p.param.what;
        for (auto& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });
