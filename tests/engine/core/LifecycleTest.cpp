/*
 * Drives an Engine by hand, one Step at a time, and checks which component callbacks run, in what
 * order and in which frame. Recorder components append "id.Callback" strings through g_calls to a
 * list owned by the fixture, and the tests compare that list after each action. Creation,
 * activation and destruction happen between steps or inside a BuildScope, so a test can tell
 * callbacks that fire at once from those that wait for a frame. A test clears the list when only
 * the calls after that point matter. Smaller components count their updates or throw, where a full
 * trace isn't needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Points at the running fixture's list. It is null outside SetUp and TearDown, and Note then drops
// the call.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    // An entry is the id, a dot and the callback, as in "r.Awake". Only() splits at the first dot,
    // so an id must not hold one.
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(id + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
};

struct Early : Recorder {
    // Read by type, not per instance: the ordering tests expect -100 to put Awake and Start ahead
    // of types that declare no order.
    static constexpr int kExecutionOrder = -100;
    Early() : Recorder("early") {}
};

struct Thrower : Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so updates also shows the calls that failed.
        ++updates;
        throw std::runtime_error("boom");
    }
};

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// The members' order matters: eng is declared last and so is destroyed first, while the list still
// exists. TearDown runs before either destructor, so callbacks from the engine's own teardown are
// no longer recorded.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    // The fixed step of 0.02 makes Step(0.02f) worth exactly one FixedUpdate.
    Engine eng{EngineConfig{.seed = 1, .fixedDeltaTime = 0.02f}};
};
} // namespace

TEST_F(Lifecycle, CallbacksRunInTheDocumentedOrder) {
    GameObject* go = eng.CreateGameObject("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, while Start waits for the next step.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    eng.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    eng.Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the frame";
    // A step of zero length adds no fixed time, so FixedUpdate is missing from the list. The dying
    // object still gets this frame's Update and LateUpdate before it is taken down.
    eng.Step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForItsFirstActivationToAwake) {
    GameObject* go = eng.CreateGameObject("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    eng.Step(0.016f);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Toggled before any frame has run with the object active: this brings a second OnEnable, but
    // Awake must not repeat and the pending Start must still run just once.
    go->SetActive(false);
    go->SetActive(true);
    eng.Step(0.016f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Awake"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.OnEnable"), 2);
    EXPECT_TRUE(r->started());
}

TEST_F(Lifecycle, DeactivatingAnAncestorDisablesDescendantsAndReactivatingEnablesThem) {
    GameObject* root = eng.CreateGameObject("root");
    GameObject* child = eng.CreateGameObject("child", &root->transform());
    GameObject* grandchild = eng.CreateGameObject("grandchild", &child->transform());
    grandchild->AddComponent<Recorder>("g");
    calls.clear();
    root->SetActive(false);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // activeSelf is the object's own switch and stays true; only activeInHierarchy takes the
    // ancestors into account.
    EXPECT_TRUE(grandchild->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"g.OnDisable"}));
    // Switched off while root is already off, so that root coming back leaves one inactive link in
    // the chain. The grandchild gets its OnEnable only when that last link is on again.
    child->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(grandchild->activeInHierarchy()) << "child is still inactive itself";
    child->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    EXPECT_EQ(calls.back(), "g.OnEnable");
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButKeepsItsStart) {
    GameObject* go = eng.CreateGameObject("a");
    auto* c = go->AddComponent<Counter>();
    // Disabled before the first frame, so Start is still owed. Three frames pass without it, and
    // after enabling, both of the next two frames update, the first one included.
    c->SetEnabled(false);
    eng.StepFrames(3, 0.016f);
    EXPECT_EQ(c->updates, 0);
    EXPECT_FALSE(c->started());
    c->SetEnabled(true);
    eng.StepFrames(2, 0.016f);
    EXPECT_EQ(c->updates, 2);
}

TEST_F(Lifecycle, ExecutionOrderRunsEarlyTypesFirstWithinABuild) {
    {
        Engine::BuildScope scope(eng);
        GameObject* a = eng.CreateGameObject("a");
        a->AddComponent<Recorder>("late");
        GameObject* b = eng.CreateGameObject("b");
        b->AddComponent<Early>();
        EXPECT_TRUE(calls.empty()) << "a build defers creation callbacks";
    }
    // Two components with two calls each. Awake and OnEnable come as a pair per component, which
    // is why the late one's Awake is at index 2 and not 1.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "early.Awake");
    EXPECT_EQ(calls[2], "late.Awake");
    calls.clear();
    eng.Step(0.001f);
    // Every Start due comes before the frame's other callbacks, so the two Starts fill the first
    // two places.
    EXPECT_EQ(calls[0], "early.Start");
    EXPECT_EQ(calls[1], "late.Start");
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedWithTheObjectNameAndTheFrameGoesOn) {
    LogCapture log;
    GameObject* bad = eng.CreateGameObject("BadWolf");
    auto* t = bad->AddComponent<Thrower>();
    GameObject* good = eng.CreateGameObject("good");
    auto* c = good->AddComponent<Counter>();
    eng.StepFrames(2, 0.016f);
    // Two updates in two frames: a throw neither disables the component nor removes it, and the
    // counter created after it isn't skipped.
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(c->updates, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'BadWolf'"));
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(Lifecycle, ShutdownCallsApplicationQuitThenTearsDown) {
    eng.CreateGameObject("a")->AddComponent<Recorder>();
    eng.Step(0.016f);
    calls.clear();
    // No step follows, so the teardown has to be complete when Shutdown returns.
    eng.Shutdown();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnApplicationQuit", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyIsRecursiveButAChildMovedAwaySurvives) {
    GameObject* root = eng.CreateGameObject("root");
    GameObject* kept = eng.CreateGameObject("kept", &root->transform());
    GameObject* lost = eng.CreateGameObject("lost", &root->transform());
    // The raw pointers may dangle after the step, so survival is asked of weak references first.
    WeakRef<GameObject> keptRef(kept), lostRef(lost), rootRef(root);
    eng.Destroy(root);
    // Moved after Destroy but before the frame ends: what goes with root depends on the tree as it
    // stands then, not on the tree when Destroy was called.
    kept->transform().SetParent(nullptr);
    eng.Step(0.016f);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(lostRef);
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(eng.Find("kept"), kept);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    GameObject* go = eng.CreateGameObject("a");
    WeakRef<GameObject> ref(go);
    eng.Destroy(go, 0.5f);
    // Four frames of 0.1 make 0.4, short of the 0.5 delay. The ten frames at scale 0 add nothing,
    // and two more reach 0.6, a margin that keeps rounding near 0.5 out of the result.
    eng.StepFrames(4, 0.1f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    eng.StepFrames(10, 0.1f);
    EXPECT_TRUE(ref) << "time scale 0 holds a delayed destroy";
    Time::SetTimeScale(1);
    eng.StepFrames(2, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Counter* made = nullptr;
        void Update() override {
            // The null check limits this to one addition, so made keeps pointing at the component
            // whose first update is being timed.
            if (!made) made = gameObject().AddComponent<Counter>();
        }
    };
    auto* s = eng.CreateGameObject("a")->AddComponent<Spawner>();
    eng.Step(0.016f);
    ASSERT_NE(s->made, nullptr);
    EXPECT_EQ(s->made->updates, 0);
    eng.Step(0.016f);
    EXPECT_EQ(s->made->updates, 1);
}

// A component a dying object's callbacks add goes with the object: nothing of it stays queued
// to start or to update after the memory is freed (the sanitizer build catches a use).
TEST_F(Lifecycle, AComponentAddedWhileItsObjectIsDestroyedGoesWithIt) {
    struct LastWish : Component {
        bool inDestroy = false;
        void OnDisable() override {
            // The flag keeps this addition to a disable that comes before OnDestroy, so each
            // callback makes its own distinct addition.
            if (!inDestroy) gameObject().AddComponent<Recorder>("fromDisable");
        }
        void OnDestroy() override {
            inDestroy = true;
            gameObject().AddComponent<Recorder>("fromDestroy");
        }
    };
    GameObject* go = eng.CreateGameObject("dying");
    go->AddComponent<LastWish>();
    eng.Step(0.016f);
    eng.Destroy(go);
    eng.Step(0.016f);
    // The dying frame may itself log the added recorders; only calls from later frames would show
    // something left in a queue.
    calls.clear();
    eng.Step(0.016f);
    eng.Step(0.016f);
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(calls.empty()) << calls.front();
    EXPECT_EQ(eng.Find("dying"), nullptr);

    // One that adds another of itself at every destroy ends after a few rounds.
    struct Hydra : Component {
        // Each destroyed instance leaves a new one behind, so a teardown that simply repeated
        // until no component was left would not end.
        void OnDestroy() override { gameObject().AddComponent<Hydra>(); }
    };
    GameObject* hydra = eng.CreateGameObject("hydra");
    hydra->AddComponent<Hydra>();
    eng.Destroy(hydra);
    eng.Step(0.016f);
    eng.Step(0.016f);
    EXPECT_EQ(eng.Find("hydra"), nullptr);
}

namespace {
struct EarlyNamed : Recorder {
    static constexpr int kExecutionOrder = -100;
    explicit EarlyNamed(std::string i) : Recorder(std::move(i)) {}
};

// Calls of one kind, in the order they came.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& what) {
    std::vector<std::string> out;
    for (const auto& c : calls) {
        // "grand.Start" has its dot at 5: the part from 6 on is compared with what, and the first
        // five characters are the id returned.
        auto dot = c.find('.');
        if (c.substr(dot + 1) == what) out.push_back(c.substr(0, dot));
    }
    return out;
}
using Ids = std::vector<std::string>;
} // namespace

// root > child > grandchild, plus a sibling of child; components are added out of tree order
// and the grandchild's type runs early, so each rule is told apart from the others.
TEST_F(Lifecycle, AThreeLevelTreeFollowsTheWrittenCrossObjectOrder) {
    GameObject *root, *child, *grand, *sibling;
    {
        Engine::BuildScope build(eng);
        root = eng.CreateGameObject("root");
        child = eng.CreateGameObject("child", &root->transform());
        grand = eng.CreateGameObject("grand", &child->transform());
        sibling = eng.CreateGameObject("sibling", &root->transform());
        // Added as sibling, child, grand, root, while the objects were created as root, child,
        // grand, sibling. A wrong sort key therefore gives a different list.
        sibling->AddComponent<Recorder>("sibling");
        child->AddComponent<Recorder>("child");
        grand->AddComponent<EarlyNamed>("grand");
        root->AddComponent<Recorder>("root");
        EXPECT_TRUE(calls.empty()) << "a build holds Awake and OnEnable back";
    }
    // The grandchild leads through its -100; the other three tie and keep the order in which their
    // components were added, not that of their objects.
    const Ids byOrderThenCreation{"grand", "sibling", "child", "root"};
    EXPECT_EQ(calls, (Ids{"grand.Awake", "grand.OnEnable", "sibling.Awake", "sibling.OnEnable", "child.Awake",
                          "child.OnEnable", "root.Awake", "root.OnEnable"}));
    calls.clear();
    eng.Step(0.0f);
    EXPECT_EQ(Only(calls, "Start"), byOrderThenCreation);
    // Here the -100 has no effect: grand stays third, where it was added.
    EXPECT_EQ(Only(calls, "Update"), (Ids{"sibling", "child", "grand", "root"})) << "updates run in creation order";

    calls.clear();
    root->SetActive(false);
    // Activation walks the tree depth first, so grand comes before sibling although its component
    // was added later.
    EXPECT_EQ(Only(calls, "OnDisable"), (Ids{"root", "child", "grand", "sibling"})) << "parent before child";
    root->SetActive(true);
    EXPECT_EQ(Only(calls, "OnEnable"), (Ids{"root", "child", "grand", "sibling"}));

    calls.clear();
    eng.Destroy(root);
    eng.Step(0.0f);
    // Destroying takes a frame that also runs Update and LateUpdate, so those are filtered out
    // before the comparison.
    std::vector<std::string> ends;
    for (const auto& c : calls)
        if (c.find(".OnDisable") != std::string::npos || c.find(".OnDestroy") != std::string::npos) ends.push_back(c);
    EXPECT_EQ(ends, (Ids{"root.OnDisable", "child.OnDisable", "grand.OnDisable", "sibling.OnDisable", "root.OnDestroy",
                         "child.OnDestroy", "grand.OnDestroy", "sibling.OnDestroy"}))
        << "every OnDisable of the tree, then every OnDestroy, parent before child";
}

namespace {
// Overrides the engine can only see through: a private one, and one inherited from a base.
class PrivateUpdate : public Component {
public:
    int updates = 0;

private:
    // Private access stops outside code from naming this override, but a virtual call made through
    // Component still lands here.
    void Update() override { ++updates; }
};
struct InheritedOverrides : Recorder {
    // Declares no callback itself, so looking only at this type's own members would miss the ones
    // from Recorder.
    InheritedOverrides() : Recorder("inherited") {}
};
struct LateOnly : Component {
    int lates = 0;
    // The only callback this type has, so it must be reached without an Update override beside it.
    void LateUpdate() override { ++lates; }
};
} // namespace

TEST_F(Lifecycle, FrameCallbacksReachEveryOverridePrivateOrInherited) {
    auto* o = eng.CreateGameObject("o");
    auto* priv = o->AddComponent<PrivateUpdate>();
    o->AddComponent<InheritedOverrides>();
    auto* late = o->AddComponent<LateOnly>();
    // Each frame is as long as the fixed step, so two frames also mean two FixedUpdates.
    eng.StepFrames(2, 0.02f);
    EXPECT_EQ(priv->updates, 2);
    EXPECT_EQ(late->lates, 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "inherited.Update"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "inherited.FixedUpdate"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "inherited.LateUpdate"), 2);
}
