/*
 * Tests what depends on time and order of delivery: coroutines started by components, events with
 * listeners that change during a raise, seeded random numbers, and the scaled and real clocks.
 * Routines run at once to their first co_await and are resumed by later engine steps, so most of
 * these tests start one, step a chosen number of frames and look at a log or counter. The time
 * scale is set through static calls, so tests change it between steps to hold scaled waits while
 * real ones go on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {
struct Waiter : Component {
    // One entry for each wait that has ended, so the last entry tells where the routine now
    // stands.
    std::vector<std::string> log;
    bool flag = false;
    Routine Sub() {
        co_await NextFrame();
        log.push_back("sub");
    }
    // Goes through each kind of wait in turn. The condition captures this, so the component has to
    // live as long as the wait.
    Routine Run() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame");
        co_await WaitForSeconds(1.0f);
        log.push_back("scaled");
        co_await WaitForSecondsRealtime(1.0f);
        log.push_back("real");
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
        co_await Sub();
        log.push_back("end");
    }
};
} // namespace

TEST(Routines, WaitsForFramesScaledRealTimeConditionsAndSubroutines) {
    Engine eng;
    auto* w = eng.CreateGameObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Run());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
    eng.Step(0.1f);
    EXPECT_EQ(w->log.back(), "frame");
    Time::SetTimeScale(0);
    // Three seconds of real time but none of scaled time, so the one-second wait hasn't moved. The
    // eleven frames after it make 1.1 seconds, just past its end.
    eng.StepFrames(30, 0.1f);
    EXPECT_EQ(w->log.back(), "frame") << "scaled wait frozen at time scale 0";
    Time::SetTimeScale(1);
    eng.StepFrames(11, 0.1f);
    EXPECT_EQ(w->log.back(), "scaled");
    Time::SetTimeScale(0);
    eng.StepFrames(11, 0.1f);
    EXPECT_EQ(w->log.back(), "real") << "real-time wait runs at time scale 0";
    // The flag is still false, so the condition holds the routine however many frames pass.
    eng.StepFrames(3, 0.1f);
    EXPECT_EQ(w->log.back(), "real");
    w->flag = true;
    eng.Step(0.1f);
    EXPECT_EQ(w->log.back(), "until");
    // Run entered Sub in the step before, where Sub stopped at its own NextFrame. This step
    // finishes Sub and carries on in Run, so "sub" and "end" come in the same frame.
    eng.Step(0.1f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "frame", "scaled", "real", "until", "sub", "end"}));
}

namespace {
struct Ticker : Component {
    int ticks = 0;
    int* outside = nullptr;  // a count that can be read once the component is gone
    // Has no end of its own, so a change in ticks always means that the routine is still being
    // resumed.
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
            if (outside) ++*outside;
        }
    }
};
} // namespace

TEST(Routines, StopWhenTheirComponentIsDisabledOrTheirObjectIsDeactivatedOrDestroyed) {
    Engine eng;
    GameObject* go = eng.CreateGameObject("t");
    auto* t = go->AddComponent<Ticker>();
    auto h = t->StartRoutine(t->Tick());
    eng.StepFrames(2, 0.016f);
    EXPECT_EQ(t->ticks, 2);
    // Disabling ends the routine for good rather than pausing it; the handle reports this before
    // any further step.
    t->SetEnabled(false);
    EXPECT_FALSE(eng.IsRoutineRunning(h));
    t->SetEnabled(true);
    eng.StepFrames(2, 0.016f);
    EXPECT_EQ(t->ticks, 2) << "enabling again must not revive a stopped routine";

    // This new routine is stopped before it gets a frame, so ticks is still 2 at the end of this
    // part.
    h = t->StartRoutine(t->Tick());
    go->SetActive(false);
    EXPECT_FALSE(eng.IsRoutineRunning(h));
    go->SetActive(true);
    eng.StepFrames(2, 0.016f);
    EXPECT_EQ(t->ticks, 2);

    int outside = 0;
    t->outside = &outside;
    auto again = t->StartRoutine(t->Tick());
    eng.Step(0.016f);
    EXPECT_EQ(outside, 1);
    eng.Destroy(go);
    eng.Step(0.016f);  // the object goes at the end of this frame: one last tick
    EXPECT_EQ(outside, 2);
    // Asked through the engine and the handle, because t and go are gone by now.
    EXPECT_FALSE(eng.IsRoutineRunning(again));
    eng.StepFrames(3, 0.016f);  // must not touch the freed component
    EXPECT_EQ(outside, 2);
}

TEST(Routines, DisablingInsideABuildStopsTheRoutineAtOnce) {
    Engine eng;
    auto* t = eng.CreateGameObject("t")->AddComponent<Ticker>();
    auto h = t->StartRoutine(t->Tick());
    {
        Engine::BuildScope scope(eng);
        // A build holds back Awake and OnEnable, but stopping a routine must not wait for the
        // scope to close. The routine had only reached its first wait, so no tick is ever counted.
        t->SetEnabled(false);
        EXPECT_FALSE(eng.IsRoutineRunning(h));
    }
    eng.StepFrames(2, 0.016f);
    EXPECT_EQ(t->ticks, 0);
}

TEST(Routines, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    Engine eng;
    LogCapture log;
    struct Bad : Component {
        Routine Run() {
            // Waiting first means the exception leaves a routine resumed inside a step, not the
            // call that started it.
            co_await NextFrame();
            throw std::runtime_error("routine broke");
        }
    };
    auto* b = eng.CreateGameObject("bad")->AddComponent<Bad>();
    auto h = b->StartRoutine(b->Run());
    eng.StepFrames(2, 0.016f);
    EXPECT_FALSE(eng.IsRoutineRunning(h));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
}

TEST(Routines, StartOnAnInactiveObjectOrADisabledComponentIsRefusedWithAWarning) {
    Engine eng;
    LogCapture log;
    struct R : Component {
        Routine Run() { co_return; }
    };
    GameObject* go = eng.CreateGameObject("off");
    auto* r = go->AddComponent<R>();
    go->SetActive(false);
    // Run() has already made the routine when StartRoutine refuses it. The refusal shows as a
    // handle that tests false and a warning with the object's name.
    EXPECT_FALSE(r->StartRoutine(r->Run()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'off'"));

    auto* d = eng.CreateGameObject("disabled")->AddComponent<R>();
    // Here the object is active and only the component is off, which is refused in the same way.
    d->SetEnabled(false);
    EXPECT_FALSE(d->StartRoutine(d->Run()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'disabled'"));
}

namespace {
struct Listener {
    std::vector<int>* seen;
    int id;
    // Puts listener and value in one number: listener 1 given 7 records 107.
    void On(int v) { seen->push_back(id * 100 + v); }
};
} // namespace

TEST(Event, RaiseUsesTheListAsItWasWhenTheRaiseBegan) {
    Event<int> ev;
    ev.Raise(1);  // no subscriber: nothing
    std::vector<int> seen;
    Listener a{&seen, 1}, b{&seen, 2}, c{&seen, 3};
    ev.AddListener(&a, &Listener::On);
    ev.AddCallback([&](int v) {
        ev.RemoveListener(&b, &Listener::On);  // b still runs in this raise
        ev.AddListener(&c, &Listener::On);     // c does not
        seen.push_back(v);
    });
    ev.AddListener(&b, &Listener::On);
    ev.Raise(7);
    // Listener 1, the callback and listener 2 run in the order they were added; 2 runs although it
    // was removed halfway, and 3 was added too late.
    EXPECT_EQ(seen, (std::vector<int>{107, 7, 207}));
    seen.clear();
    // A callback added without an owner must not count as belonging to null: the 1 in the next
    // result shows that it is still there.
    ev.RemoveListenersOf(nullptr);
    ev.Raise(1);
    // The callback adds c once more during this raise, but only the copy from the raise before is
    // heard, so 301 appears once.
    EXPECT_EQ(seen, (std::vector<int>{101, 1, 301}));
}

TEST(Event, RemoveTakesOneEqualHandlerAndScopedSubscriptionsEndThemselves) {
    Event<> ev;
    int n = 0;
    struct L {
        int* n;
        void On() { ++*n; }
    } l{&n};
    ev.AddListener(&l, &L::On);
    ev.AddListener(&l, &L::On);
    // Two equal subscriptions are two entries, and a removal takes just one of them, so the raise
    // adds 1 and not 0 or 2.
    ev.RemoveListener(&l, &L::On);
    ev.Raise();
    EXPECT_EQ(n, 1);
    {
        auto sub = ev.Subscribe([&] { n += 10; });
        ev.Raise();
        // 1 from before, plus 1 from the listener and 10 from the subscription. When sub leaves
        // its scope only the listener is left, which gives 13.
        EXPECT_EQ(n, 12);
    }
    ev.Raise();
    EXPECT_EQ(n, 13);
    Subscription outlives;
    {
        Event<> shortLived;
        // Keeps a subscription beyond the life of its event, the reverse of the usual order of
        // destruction.
        outlives = shortLived.Subscribe([] {});
    }
    outlives.Reset();  // the event is gone: must not crash
}

TEST(Random, SeedGivesTheSameSequenceAndRangesHoldTheirBounds) {
    RandomSource a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
    // Pinned so a change of generator or distribution is noticed: runs replay from seeds.
    RandomSource golden(7);
    EXPECT_EQ(golden.NextU32(), 1801096769u);
    EXPECT_EQ(golden.NextU32(), 1554325924u);
    // A fresh source, because the two draws above have already moved the first one on.
    RandomSource goldenValues(7);
    EXPECT_FLOAT_EQ(goldenValues.Value(), 0.83870101f);
    EXPECT_EQ(goldenValues.Range(0, 1000), 361);
    RandomSource r(3);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so this gives 0 to 3. The float range
        // below may return its upper bound.
        int v = r.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        sawMin |= v == 0;
        float f = r.Range(0.8f, 1.2f);
        ASSERT_GE(f, 0.8f);
        ASSERT_LE(f, 1.2f);
        ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-5f);
        ASSERT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range returns its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Time, ScaledAndUnscaledDeltasFixedStepsAndLevelTime) {
    Engine eng(EngineConfig{.seed = 1, .fixedDeltaTime = 0.02f});
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = eng.CreateGameObject("f")->AddComponent<Fixed>();
    eng.Step(0.1f);
    // 0.1 holds five fixed steps of 0.02; rounding in the division must not lose the fifth.
    EXPECT_EQ(f->steps, 5);
    Time::SetTimeScale(0.5f);
    eng.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(0);
    int before = f->steps;
    eng.StepFrames(10, 0.1f);
    EXPECT_EQ(f->steps, before) << "no physics steps at time scale 0";
    Time::SetTimeScale(-3);
    // A negative scale is held at 0, so time doesn't run backwards.
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTimeScale(1);
    eng.RegisterScene("game", [](Scene&) {});
    eng.LoadSceneNow("game");
    eng.Step(0.25f);
    // Earlier steps don't count: loading a scene starts this clock anew.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.25f, 1e-5f);
    EXPECT_GT(Time::frameCount(), 10);
}

TEST(Time, SecondWaitsEndOnTheFrameThatReachesEachSecondAtCommonFrameRates) {
    // A countdown of one-second waits; each second must take exactly 1/dt frames.
    struct Countdown : Component {
        std::vector<long long> endedAt;
        Routine Run() {
            for (int i = 0; i < 10; ++i) {
                // Ten waits in a row, so an error of one frame in any of them would also shift
                // those that follow.
                co_await WaitForSeconds(1);
                endedAt.push_back(Time::frameCount());
            }
        }
        Routine RunRealtime() {
            co_await WaitForSecondsRealtime(10);
            endedAt.push_back(Time::frameCount());
        }
    };
    for (int fps : {60, 50, 30, 20, 10}) {
        // A new engine for each rate: the frames expected below count from its first step.
        Engine eng;
        const float dt = 1.0f / float(fps);
        auto* c = eng.CreateGameObject("c")->AddComponent<Countdown>();
        auto* r = eng.CreateGameObject("r")->AddComponent<Countdown>();
        c->StartRoutine(c->Run());
        r->StartRoutine(r->RunRealtime());
        // Two frames more than needed, so a wait that ends late is still recorded and fails by its
        // frame number.
        eng.StepFrames(10 * fps + 2, dt);
        ASSERT_EQ(c->endedAt.size(), 10u) << fps << " fps";
        // At 60 frames per second the third second must end on frame 180. Adding up 1/60 in floats
        // can fall just short of a whole second, which must not cost an extra frame.
        for (int s = 1; s <= 10; ++s) EXPECT_EQ(c->endedAt[size_t(s - 1)], s * fps) << fps << " fps, second " << s;
        EXPECT_EQ(r->endedAt, (std::vector<long long>{10LL * fps})) << fps << " fps, real time";
        EXPECT_NEAR(Time::time(), (10 * fps + 2) * dt, 1e-4f);
    }
}

TEST(Time, AWaitOfNaNSecondsEndsAtOnceAndOneOfInfiniteSecondsNever) {
    Engine eng;
    struct W : Component {
        bool woke = false;
        Routine Run(float s) {
            co_await WaitForSeconds(s);
            woke = true;
        }
    };
    auto* nan = eng.CreateGameObject("nan")->AddComponent<W>();
    auto* inf = eng.CreateGameObject("inf")->AddComponent<W>();
    // Every ordered comparison with NaN is false, so a wait that only tested whether its end had
    // been reached would hang.
    nan->StartRoutine(nan->Run(std::nanf("")));
    inf->StartRoutine(inf->Run(std::numeric_limits<float>::infinity()));
    eng.StepFrames(3, 0.1f);
    EXPECT_TRUE(nan->woke) << "no wait for a broken length";
    EXPECT_FALSE(inf->woke);
}
