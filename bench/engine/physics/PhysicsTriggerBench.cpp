// 1 000 transform-driven triggers (animals' sense volumes) moving every frame, a few
// kinematic players walking through them, one physics step and its event dispatch per frame.
// Target: under 1 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Enters and exits go into the same tally, so one complete pass through a trigger counts as two
// events. The pointer must be set before the first step can deliver an event.
struct Counter : Component {
    long* enters = nullptr;
    void OnTriggerEnter(Collider&) override { ++*enters; }
    void OnTriggerExit(Collider&) override { ++*enters; }
};

struct Herd {
    Engine eng{EngineConfig{1, 1.0f / 60, 8}};
    std::vector<GameObject*> animals;
    std::vector<GameObject*> players;
    // Each animal's counter holds the address of this field, so a herd must stay where it was
    // constructed.
    long events = 0;
    int frame = 0;

    Herd(int count, int playerCount, bool kinematicBodies) {
        // A 32×32 grid 6 m apart: a forest's worth of animals.
        for (int i = 0; i < count; ++i) {
            auto* o = eng.CreateGameObject("Animal");
            o->transform().SetPosition({float(i % 32) * 6.0f, 0, float(i / 32) * 6.0f});
            if (kinematicBodies) o->AddComponent<Rigidbody>()->isKinematic = true;
            auto* s = o->AddComponent<SphereCollider>();
            // Spheres of neighbouring animals never meet: centres 6 m apart each stray at most 1
            // m, leaving 4 m between them against the 3 m that two radii cover. Events therefore
            // come from the players.
            s->SetRadius(1.5f);
            s->SetTrigger(true);
            o->AddComponent<Counter>()->enters = &events;
            animals.push_back(o);
        }
        for (int i = 0; i < playerCount; ++i) {
            auto* p = eng.CreateGameObject("Player");
            p->AddComponent<Rigidbody>()->isKinematic = true;
            p->AddComponent<BoxCollider>();
            players.push_back(p);
        }
        // The first step takes the new bodies in before timing starts. Events it raises still
        // count in the tally.
        eng.Step(1.0f / 60);
    }

    void Frame() {
        ++frame;
        float t = float(frame) / 60.0f;
        for (size_t i = 0; i < animals.size(); ++i) {
            Vec3 base{float(i % 32) * 6.0f, 0, float(i / 32) * 6.0f};
            // Each animal circles its grid point at a radius of 1 m, a full turn taking about 377
            // frames. The index shifts the phase, so the herd does not move in unison.
            animals[i]->transform().SetPosition(base + Vec3(std::sin(t + float(i)), 0, std::cos(t + float(i))));
        }
        // Player i runs along grid row i at 8 m/s, starting 20 m ahead of the one before, and
        // wraps at 190 m: after 24 s player 0 has covered 192 m and stands at x = 2.
        for (size_t i = 0; i < players.size(); ++i)
            players[i]->transform().SetPosition({std::fmod(t * 8.0f + float(i) * 20, 190.0f), 0, float(i) * 6.0f});
        eng.Step(1.0f / 60);
    }
};

// The argument is the number of players. With none, the figure is the cost of moving the triggers
// alone.
void BM_ThousandMovingTriggers(benchmark::State& state) {
    Herd herd(1000, int(state.range(0)), false);
    for (auto _ : state) herd.Frame();
    state.counters["events"] = benchmark::Counter(double(herd.events), benchmark::Counter::kAvgIterations);
    state.counters["pairs"] = double(herd.eng.GetSystem<PhysicsWorld>()->ActivePairCount());
}
BENCHMARK(BM_ThousandMovingTriggers)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same scene as the eight-player run above, but every animal also carries a kinematic body, so
// the difference between the two is the cost of those bodies.
void BM_ThousandKinematicTriggerBodies(benchmark::State& state) {
    Herd herd(1000, 8, true);
    for (auto _ : state) herd.Frame();
    state.counters["events"] = benchmark::Counter(double(herd.events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThousandKinematicTriggerBodies)->Unit(benchmark::kMicrosecond);

void BM_GroundRayAmongThousandMovingTriggers(benchmark::State& state) {
    Herd herd(1000, 0, false);
    auto* ground = herd.eng.CreateGameObject("Ground");
    ground->transform().SetPosition({90, -1, 90});
    // The top face lies at y = -0.5 and spans -10 to 190 on x and z, so every ray below, cast down
    // from y = 60 with a reach of 200, is over it.
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(200, 1, 200));
    int i = 0;
    for (auto _ : state) {
        // A moved animal between rays makes each ray re-sync.
        ++i;
        herd.animals[size_t(i % 1000)]->transform().SetPosition({float(i % 32) * 6.0f, 0, 0});
        benchmark::DoNotOptimize(Physics::Raycast({float(i % 190), 60, 50}, {0, -1, 0}, 200, Physics::kAllLayers,
                                                  QueryTriggerInteraction::Ignore));
    }
}
BENCHMARK(BM_GroundRayAmongThousandMovingTriggers)->Unit(benchmark::kMicrosecond);

} // namespace
