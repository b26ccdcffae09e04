// What a new contact pair costs when many pairs are already touching: the tracker's hash
// lookup should not grow with the number of live pairs, and a world full of resting
// contacts should pay for the new collisions it meets, not for the ones it already has.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/ContactTracker.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

struct HitCounter : Component {
    long* hits = nullptr;
    void OnCollisionEnter(const Collision&) override { ++*hits; }
};

// ns per new pair reported, with range(0) pairs already live.
void BM_TrackerNewPairAmongLivePairs(benchmark::State& state) {
    const int live = int(state.range(0));
    constexpr int kFresh = 4096;
    ContactTracker t;
    std::vector<ContactId> resident;
    for (int i = 0; i < 2 * live; ++i) resident.push_back(t.Create());
    for (int i = 0; i < live; ++i) t.Report(resident[size_t(2 * i)], resident[size_t(2 * i + 1)], true);
    t.EndStep();
    std::vector<ContactId> fresh;
    for (int i = 0; i < kFresh + 1; ++i) fresh.push_back(t.Create());
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.Report(fresh[size_t(k)], fresh[size_t(k + 1)], false));
        if (++k == kFresh) {
            state.PauseTiming();
            // Close the step with the residents still touching, so only the fresh pairs end.
            for (int i = 0; i < live; ++i) t.Report(resident[size_t(2 * i)], resident[size_t(2 * i + 1)], true);
            t.EndStep();
            k = 0;
            state.ResumeTiming();
        }
    }
    state.counters["livePairs"] = double(live);
}
BENCHMARK(BM_TrackerNewPairAmongLivePairs)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// range(0) balls resting on the ground (solid contacts that stay), and 16 more dropped into
// contact and lifted away on alternate frames: 16 collision enters every other frame.
void BM_CollisionEntersAmongRestingBodies(benchmark::State& state) {
    Engine eng(EngineConfig{1, 1.0f / 60, 8});
    auto* ground = eng.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(400, 1, 400));
    auto ball = [&](Vec3 at, bool kinematic) {
        auto* o = eng.CreateGameObject("Ball");
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody>()->isKinematic = kinematic;
        o->AddComponent<SphereCollider>()->SetRadius(0.5f);
        return o;
    };
    const int resting = int(state.range(0));
    for (int i = 0; i < resting; ++i) ball({float(i % 64) * 2.0f - 64, 0.5f, float(i / 64) * 2.0f - 64}, false);
    std::vector<GameObject*> visitors;
    long hits = 0;
    for (int i = 0; i < 16; ++i) {
        visitors.push_back(ball({float(i) * 3.0f, 5, 150}, false));
        visitors.back()->AddComponent<HitCounter>()->hits = &hits;
    }
    eng.StepFrames(30, 1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        bool down = (++frame & 1) != 0;
        for (size_t i = 0; i < visitors.size(); ++i) {
            visitors[i]->transform().SetPosition({float(i) * 3.0f, down ? 0.45f : 5.0f, 150});
            visitors[i]->GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
        }
        eng.Step(1.0f / 60);
    }
    state.counters["enters"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CollisionEntersAmongRestingBodies)->Arg(64)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace
