/*
 * Checks what the engine keeps about its objects: transform poses and hierarchy, component, name,
 * tag and type lookups, weak references, scenes, templates, content paths and engine systems. Most
 * tests build a small world in a local Engine, change it and ask the same question again, because
 * answers must follow each change and not stay as first given. Destroying has two moments that
 * many checks rely on: the object drops out of lookups at once, but is freed only by the next
 * Step. Failures that callers must survive, such as an unknown scene, are read back through a
 * LogCapture that is set up before the failing call.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

using namespace engine;

namespace {
// Not derived from Component, so finding it on an object takes a cast across to another base of
// the component.
struct IDamagableLike {
    virtual ~IDamagableLike() = default;
    virtual int Hp() const = 0;
};
// The interface is the second base and sits at another address than the Component part. A lookup
// that handed back the component's address unadjusted would give a wrong pointer, which the
// static_cast comparisons below would show.
struct Body : Component, IDamagableLike {
    int Hp() const override { return 5; }
};
// Has no callbacks and no tie to IDamagableLike; it serves as the type that is absent, or present
// on just one object.
struct Tail : Component {};

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    // Compares the distance between the points, not each axis. A NaN coordinate makes the
    // comparison false, so a broken pose fails the check.
    if (glm::length(a - b) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y
                                         << "," << b.z << ")";
}
} // namespace

TEST(Transform, ChildWorldPoseFollowsParentAndWorldStaysOnReparent) {
    Engine eng;
    GameObject* parent = eng.CreateGameObject("p");
    GameObject* child = eng.CreateGameObject("c", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(math::Euler(0, 90, 0));
    // One unit ahead of a parent turned right is (1,0,0) from it, which with the parent at
    // (10,0,0) gives (11,0,0).
    child->transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+Z) to right (+X).
    EXPECT_TRUE(Near(child->transform().position(), {11, 0, 0}));
    EXPECT_TRUE(Near(child->transform().forward(), {1, 0, 0}));

    GameObject* other = eng.CreateGameObject("o");
    other->transform().SetPosition({0, 5, 0});
    // True keeps the world pose and works out new local values: (11,0,0) minus the new parent's
    // (0,5,0) is (11,-5,0).
    child->transform().SetParent(&other->transform(), true);
    EXPECT_TRUE(Near(child->transform().position(), {11, 0, 0}));
    EXPECT_TRUE(Near(child->transform().localPosition(), {11, -5, 0}));
    // False does the opposite: the local values stay and the world pose moves. Under the turned
    // parent, (11,-5,0) would now be at (10,-5,-11).
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Near(child->transform().localPosition(), {11, -5, 0})) << "local values kept";
}

TEST(Transform, LookAtPointsForwardAtTheTargetAndEulerRoundTrips) {
    Engine eng;
    Transform& t = eng.CreateGameObject("a")->transform();
    t.SetPosition({1, 2, 3});
    t.LookAt(Vec3(1, 2, 10));
    EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
    // The target is 6 units along -X at the same height, so only yaw changes. It is reported as
    // 270, not as -90.
    t.LookAt(Vec3(-5, 2, 3));
    EXPECT_TRUE(Near(t.forward(), {-1, 0, 0}));
    EXPECT_NEAR(t.eulerAngles().y, 270.0f, 1e-3f);
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(0, 350, 0), Vec3(45, 0, 170)}) {
        // Different angle triples can stand for the same rotation, so the round trip is judged by
        // the angle between the two rotations and not number by number.
        Vec3 back = math::EulerAngles(math::Euler(e));
        EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 0.01f);
    }
}

TEST(Transform, RefusesToParentUnderItsOwnDescendant) {
    Engine eng;
    LogCapture log;
    GameObject* a = eng.CreateGameObject("a");
    GameObject* b = eng.CreateGameObject("b", &a->transform());
    // Accepting this would make a and b each other's ancestor, and a walk up the parents would
    // have no end. The call returns false and leaves the tree as it was.
    EXPECT_FALSE(a->transform().SetParent(&b->transform()));
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST(Transform, FindsChildrenByPathAndKeepsSiblingOrder) {
    Engine eng;
    GameObject* root = eng.CreateGameObject("CG");
    GameObject* pelvis = eng.CreateGameObject("Pelvis", &root->transform());
    GameObject* spine = eng.CreateGameObject("Spine", &pelvis->transform());
    GameObject* tail = eng.CreateGameObject("Tail", &pelvis->transform());
    // The path starts below the transform asked, so the root's own name isn't part of it.
    EXPECT_EQ(root->transform().Find("Pelvis/Spine"), &spine->transform());
    EXPECT_EQ(root->transform().Find("Pelvis/Nope"), nullptr);
    // Moving Tail to the front pushes Spine from index 0 to 1.
    tail->transform().SetSiblingIndex(0);
    EXPECT_EQ(pelvis->transform().GetChild(0), &tail->transform());
    EXPECT_EQ(spine->transform().GetSiblingIndex(), 1);
}

TEST(Transform, EveryMoveOfAnAncestorIsSeenBelowEvenWhenNobodyReadTheChildInBetween) {
    Engine eng;
    Transform& a = eng.CreateGameObject("a")->transform();
    Transform& b = eng.CreateGameObject("b")->transform();
    Transform& mid = eng.CreateGameObject("mid", &a)->transform();
    Transform& leaf = eng.CreateGameObject("leaf", &mid)->transform();
    std::vector<TransformWatch*> queue;
    // Holds a pointer to the queue it is put into and a flag that says it is in there.
    TransformWatch watch{&queue, nullptr, false};
    leaf.AddWatch(&watch);
    // Collects every version the leaf has shown at a check. A repeat would make a reader that
    // remembers only the last version miss a move.
    std::vector<unsigned> seen{leaf.version()};
    auto expectNew = [&](const char* what) {
        // Only version() is read here, not the pose, so the leaf is still stale when the next move
        // comes. A change that stopped at an already stale child would fail at the second move.
        for (unsigned v : seen) EXPECT_NE(leaf.version(), v) << what;
        seen.push_back(leaf.version());
        // One entry per round: a move above the leaf must queue the watch once, even though it
        // passes through mid on the way.
        EXPECT_EQ(queue.size(), 1u) << what;
        EXPECT_TRUE(watch.queued) << what;
        // The observer drains without reading the pose: the leaf stays stale.
        queue.clear();
        watch.queued = false;
    };
    a.SetPosition({1, 0, 0});
    expectNew("first move");
    a.SetPosition({2, 0, 0});
    expectNew("second move, leaf still unread");
    mid.SetLocalRotation(math::Euler(0, 90, 0));
    expectNew("middle turned");
    // The new parent has counted fewer moves than the old one: no version may come back.
    b.SetPosition({0, 0, 5});
    // b isn't above the leaf yet. Queue and flag are reset together so that the next entry can
    // only come from the change of parent.
    queue.clear();
    watch.queued = false;
    mid.SetParent(&b, false);
    expectNew("moved under another parent");
    b.SetPosition({0, 0, 6});
    expectNew("new parent moved");
    a.SetPosition({9, 9, 9});
    EXPECT_TRUE(queue.empty()) << "the old parent no longer moves the leaf";
    // mid and leaf have no offset of their own, so the leaf sits exactly where b is and mid's turn
    // doesn't show.
    EXPECT_TRUE(Near(leaf.position(), {0, 0, 6}));
    // The watch is declared after eng and is destroyed first; it is taken off here so that the
    // leaf doesn't keep a pointer to it.
    leaf.RemoveWatch(&watch);
    b.SetPosition({0, 0, 7});
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(Near(leaf.position(), {0, 0, 7}));
}

TEST(GameObject, LookupsFindInterfacesParentsAndInactiveChildrenOnRequest) {
    Engine eng;
    GameObject* root = eng.CreateGameObject("deer");
    root->AddComponent<Body>();
    GameObject* head = eng.CreateGameObject("head", &root->transform());
    GameObject* antlers = eng.CreateGameObject("antlers", &head->transform());
    antlers->AddComponent<Tail>();
    antlers->SetActive(false);

    EXPECT_NE(root->GetComponent<IDamagableLike>(), nullptr);
    // The search climbs two levels, and works although it starts from an inactive object.
    EXPECT_EQ(antlers->GetComponentInParent<Body>(), root->GetComponent<Body>());
    // The downward and engine-wide searches skip inactive objects unless called with true.
    EXPECT_EQ(root->GetComponentInChildren<Tail>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Tail>(true), nullptr);
    EXPECT_EQ(eng.FindObjectOfType<Tail>(), nullptr);
    EXPECT_NE(eng.FindObjectOfType<Tail>(true), nullptr);
    EXPECT_EQ(eng.Find("antlers"), nullptr) << "Find sees active objects only";
    root->SetTag("Player");
    EXPECT_EQ(eng.FindWithTag("Player"), root);
}

TEST(GameObject, WeakRefReadsNullAfterDestroyTakesEffect) {
    Engine eng;
    GameObject* go = eng.CreateGameObject("a");
    auto* tail = go->AddComponent<Tail>();
    WeakRef<Tail> ref(tail);
    eng.Destroy(tail);
    // Two different answers in the same frame: the weak reference reports that the memory still
    // exists, while the lookup already leaves out what is marked for destruction.
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(go->GetComponent<Tail>(), nullptr) << "but no longer found";
    eng.Step(0.016f);
    EXPECT_FALSE(ref);
    // Destroying one component leaves its object alone.
    EXPECT_TRUE(go->IsAlive());
}

TEST(Scenes, SingleLoadReplacesScenesButKeepsSurvivors) {
    Engine eng;
    int builds = 0;
    eng.RegisterScene("menu", [&](Scene&) {
        ++builds;
        eng.CreateGameObject("MenuThing");
    });
    eng.RegisterScene("game", [&](Scene&) { eng.CreateGameObject("World"); });
    eng.LoadSceneNow("menu");
    GameObject* keeper = eng.CreateGameObject("GameData");
    // Made while the menu is active, so without this call it would belong to the scene that the
    // load replaces.
    eng.DontDestroyOnLoad(keeper);

    auto op = eng.LoadSceneAsync("game");
    std::vector<float> progress;
    // Capped at five frames so that a load which doesn't finish fails the check below instead of
    // hanging the test. Progress is read before each step, so two entries mean the load wasn't
    // done after the first step.
    for (int i = 0; i < 5 && !op->isDone; ++i) {
        progress.push_back(op->progress);
        eng.Step(0.016f);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GE(progress.size(), 2u) << "a load spans frames";
    EXPECT_EQ(eng.Find("MenuThing"), nullptr);
    EXPECT_NE(eng.Find("World"), nullptr);
    EXPECT_EQ(eng.Find("GameData"), keeper);
    EXPECT_EQ(eng.ActiveScene()->name(), "game");
}

TEST(Scenes, AdditiveLoadAndUnloadLeaveTheWorldAlone) {
    Engine eng;
    eng.RegisterScene("game", [&](Scene&) { eng.CreateGameObject("World"); });
    eng.RegisterScene("home", [&](Scene&) { eng.CreateGameObject("Sofa"); });
    eng.LoadSceneNow("game");
    // Additive keeps the loaded scene and leaves it the active one; the new scene's objects simply
    // join those that can be found.
    auto op = eng.LoadSceneAsync("home", LoadSceneMode::Additive);
    eng.StepUntil([&] { return op->isDone; }, 10, 0.016f);
    EXPECT_NE(eng.Find("Sofa"), nullptr);
    EXPECT_EQ(eng.ActiveScene()->name(), "game");
    auto un = eng.UnloadSceneAsync("home");
    eng.StepUntil([&] { return un->isDone; }, 10, 0.016f);
    // Only what the home builder made goes; the object from the other scene stays.
    EXPECT_EQ(eng.Find("Sofa"), nullptr);
    EXPECT_NE(eng.Find("World"), nullptr);
}

TEST(Scenes, UnknownSceneOrTemplateIsLoggedNotFatal) {
    Engine eng;
    LogCapture log;
    auto op = eng.LoadSceneAsync("nowhere");
    // An operation that is already done comes back instead of null, so code that waits on isDone
    // goes on rather than waiting for good.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(eng.Instantiate("ghost"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ghost"));
}

TEST(Templates, InstantiateBuildsUnderParentKeepingLocalLayout) {
    Engine eng;
    eng.RegisterTemplate("Hat", [&](GameObject& root) {
        // Set in local space, so it is an offset from whatever parent is given: (5,5,5) plus
        // (0,1,0) is (5,6,5).
        root.transform().SetLocalPosition({0, 1, 0});
        eng.CreateGameObject("Brim", &root.transform());
    });
    GameObject* head = eng.CreateGameObject("head");
    head->transform().SetPosition({5, 5, 5});
    GameObject* hat = eng.Instantiate("Hat", &head->transform());
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->name(), "Hat");
    EXPECT_TRUE(Near(hat->transform().position(), {5, 6, 5}));
    EXPECT_NE(hat->transform().Find("Brim"), nullptr);
    // With a pose given, that pose replaces the template's own offset: the result is (1,2,3) and
    // not (1,3,3).
    GameObject* loose = eng.Instantiate("Hat", Vec3(1, 2, 3), math::Identity());
    EXPECT_TRUE(Near(loose->transform().position(), {1, 2, 3}));
}

TEST(Resources, RefusesPathsThatLeaveTheContentFolder) {
    LogCapture log;
    // Covers steps up at the start and in the middle, an absolute path, an empty segment, a
    // backslash and a leading dot. The check looks at the text alone, so none of these files needs
    // to exist.
    for (const char* bad : {"../secret", "/etc/passwd", "Localization/../../x", "a//b", "", "a\\b", "./a"})
        EXPECT_FALSE(Resources::IsSafeRelativePath(bad)) << bad;
    EXPECT_TRUE(Resources::IsSafeRelativePath("Localization/English.txt"));
    // LoadText applies the same rule itself: the result is empty and the refusal is logged.
    EXPECT_FALSE(Resources::LoadText("../CMakeLists.txt").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused"));
}

TEST(Resources, TheContentFolderIsFoundBesideTheGameOrInstalledOrNamedAndItsAbsenceIsOneLogLine) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("fw_content_" + std::to_string(::getpid()));
    fs::create_directories(dir / "beside/content");
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "usr/share/fernwick/content");
    fs::create_directories(dir / "named");
    // exe is the folder of the program, env the folder named from outside, root the expected
    // answer, and logged says whether an error line is due.
    const struct {
        fs::path exe;
        std::string env;
        std::string root;
        bool logged;
    } cases[] = {
        {dir / "beside", (dir / "named").string(), (dir / "beside/content").string(), false},
        {dir / "usr/bin", "", (dir / "usr/share/fernwick/content").string(), false},
        {dir / "nowhere", (dir / "named").string(), (dir / "named").string(), false},
        {dir / "nowhere", (dir / "missing").string(), (dir / "missing").string(), true},
    };
    // The cases fix the order of preference. A content folder beside the program wins even when
    // another is named; a program in bin finds the one under share; the named folder comes after
    // that. A named folder that is missing is still returned, with one error.
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Resources::FindContentRoot(c.exe, c.env.c_str()), c.root) << c.exe;
        EXPECT_EQ(log.Count(LogLevel::Error), c.logged ? 1 : 0) << c.exe;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "No content folder: looked in " + (dir / "nowhere/content").string()));
        }
    }
    // Reached even when a case fails, because EXPECT goes on where ASSERT would return and leave
    // the folders behind.
    fs::remove_all(dir);
}

TEST(GameObject, TypeSearchesFollowAddedDestroyedAndDeactivatedComponents) {
    Engine eng;
    auto* a = eng.CreateGameObject("a")->AddComponent<Tail>();
    EXPECT_EQ(eng.FindObjectsOfType<Tail>().size(), 1u);
    auto* b = eng.CreateGameObject("b")->AddComponent<Tail>();
    EXPECT_EQ(eng.FindObjectsOfType<Tail>(), (std::vector<Tail*>{a, b}));
    // Deactivating takes b out of the plain search but not out of the one called with true.
    b->gameObject().SetActive(false);
    EXPECT_EQ(eng.FindObjectsOfType<Tail>(), (std::vector<Tail*>{a}));
    EXPECT_EQ(eng.FindObjectsOfType<Tail>(true).size(), 2u);
    eng.Destroy(&a->gameObject());
    // b is inactive and a is marked, so nothing is left for the plain search even before the frame
    // ends.
    EXPECT_TRUE(eng.FindObjectsOfType<Tail>().empty()) << "a destroyed object is gone from searches at once";
    eng.Step(0.016f);
    EXPECT_EQ(eng.FindObjectsOfType<Tail>(true), (std::vector<Tail*>{b}));
    EXPECT_EQ(eng.FindObjectOfType<Tail>(true), b);
}

TEST(GameObject, TypeSearchesKeepSceneOrderAndExactPointersAsComponentsComeAndGo) {
    Engine eng;
    GameObject* first = eng.CreateGameObject("first");
    GameObject* second = eng.CreateGameObject("second");
    auto* b1 = first->AddComponent<Body>();
    auto* b2 = second->AddComponent<Body>();
    for (int ask = 0; ask < 2; ++ask) {  // the second ask answers from what the first learnt
        EXPECT_EQ(first->GetComponent<IDamagableLike>(), static_cast<IDamagableLike*>(b1));
        EXPECT_EQ(eng.FindObjectsOfType<IDamagableLike>(), (std::vector<IDamagableLike*>{b1, b2}));
        EXPECT_EQ(first->GetComponent<Tail>(), nullptr);
    }
    // Added after b2, yet expected before it: results are grouped by object in creation order, and
    // only within one object by the order of its components. Appending new components to a list of
    // past results would put it last.
    auto* late = first->AddComponent<Body>();
    EXPECT_EQ(eng.FindObjectsOfType<Body>(), (std::vector<Body*>{b1, late, b2})) << "objects by creation first";
    EXPECT_EQ(eng.FindObjectsOfType<IDamagableLike>(), (std::vector<IDamagableLike*>{b1, late, b2}));
    eng.Destroy(b1);
    eng.Step(1 / 60.f);
    EXPECT_EQ(eng.FindObjectsOfType<Body>(), (std::vector<Body*>{late, b2}));
    // Takes b2 along with its object, so only the late component of the first object is left,
    // inactive ones included.
    eng.Destroy(second);
    eng.Step(1 / 60.f);
    EXPECT_EQ(eng.FindObjectsOfType<IDamagableLike>(true), (std::vector<IDamagableLike*>{late}));
    auto* b3 = eng.CreateGameObject("third")->AddComponent<Body>();
    EXPECT_EQ(eng.FindObjectsOfType<Body>(), (std::vector<Body*>{late, b3}));
    EXPECT_EQ(eng.FindObjectOfType<Tail>(), nullptr);
}

namespace {
struct Clock : EngineSystem {
    // The lower order matters at teardown: it makes the clock go before the weather that asks for
    // it.
    int Order() const override { return -1; }
};
struct Weather : EngineSystem {
    explicit Weather(bool* askedAtTeardown) : asked(askedAtTeardown) {}
    // Asks for a system at teardown, as the render system's cameras do.
    ~Weather() override { *asked = Engine::Current().GetSystem<Clock>() == nullptr; }
    // Written from the destructor, so it must point at something that outlives the engine.
    bool* asked;
};
// Exists so that a lookup by Weather has to match a derived type. The inherited constructor takes
// the pointer passed to GetOrAddSystem.
struct StormWeather : Weather {
    using Weather::Weather;
};
} // namespace

TEST(Engine, SystemLookupsSeeSystemsAddedAfterAnAskAndNothingFreedAtTeardown) {
    // Declared outside the block because it is written while the engine is being destroyed and
    // read after that.
    bool clockWasGoneAtTeardown = false;
    {
        Engine eng;
        // Asked before any clock exists, so that an answer of "none", if remembered, must be
        // dropped once a clock is added.
        EXPECT_EQ(eng.GetSystem<Clock>(), nullptr);
        auto& storm = eng.GetOrAddSystem<StormWeather>(&clockWasGoneAtTeardown);
        EXPECT_EQ(eng.GetSystem<Weather>(), &storm) << "found through its base, after an ask that found nothing";
        auto& clock = eng.GetOrAddSystem<Clock>();
        EXPECT_EQ(eng.GetSystem<Clock>(), &clock);
        // A second call hands back the existing system and adds no other.
        EXPECT_EQ(&eng.GetOrAddSystem<Clock>(), &clock);
        EXPECT_EQ(eng.GetSystem<Weather>(), &storm);
    }
    // The clock runs first (Order -1), so it goes first: the storm must not be handed it.
    EXPECT_TRUE(clockWasGoneAtTeardown);
}

namespace {
// Each N makes a separate component type, a cheap way to get many types to ask about.
template <int N> struct Numbered : Component {};
// The fold adds the types from left to right, so the component at index N is Numbered<N>. The
// check on index 79 relies on it.
template <int... N> void AddNumbered(GameObject& o, std::integer_sequence<int, N...>) {
    (o.AddComponent<Numbered<N>>(), ...);
}
} // namespace

TEST(GameObject, GetComponentStaysRightWhenMoreTypesAreAskedAboutThanItRemembers) {
    Engine eng;
    GameObject* o = eng.CreateGameObject("crowded");
    AddNumbered(*o, std::make_integer_sequence<int, 80>{});
    auto* body = o->AddComponent<Body>();
    // Asking the same again in each round checks both hits and misses after many other types have
    // been seen. The count is the 80 numbered components plus the body.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o->GetComponent<IDamagableLike>(), static_cast<IDamagableLike*>(body));
        EXPECT_EQ(o->GetComponent<Tail>(), nullptr);
        EXPECT_EQ(o->GetComponent<Numbered<79>>(), o->components()[79].get());
        EXPECT_EQ(o->GetComponents<Component>().size(), 81u);
    }
}

TEST(Engine, FindByNameGivesTheFirstCreatedActiveObjectThroughRenamesAndDestroys) {
    Engine eng;
    GameObject* a = eng.CreateGameObject("x");
    GameObject* b = eng.CreateGameObject("y");
    GameObject* c = eng.CreateGameObject("x");
    EXPECT_EQ(eng.Find("x"), a);
    // One rename has to change two answers: "x" passes on to c, and "z" now leads to a.
    a->SetName("z");
    EXPECT_EQ(eng.Find("x"), c);
    EXPECT_EQ(eng.Find("z"), a);
    b->SetName("x");  // created before c: found first again
    EXPECT_EQ(eng.Find("x"), b);
    EXPECT_EQ(eng.Find("y"), nullptr);
    b->SetActive(false);
    // An inactive object keeps its name but is passed over, so the next one created answers; when
    // it is active again it takes back the first place.
    EXPECT_EQ(eng.Find("x"), c);
    b->SetActive(true);
    eng.Destroy(b);
    EXPECT_EQ(eng.Find("x"), c) << "an object waiting to be destroyed is not found";
    eng.Step(1 / 60.f);
    EXPECT_EQ(eng.Find("x"), c);
    // Created last, so it answers for "x" only after c has gone.
    GameObject* d = eng.CreateGameObject("x");
    eng.Destroy(c);
    eng.Step(1 / 60.f);
    EXPECT_EQ(eng.Find("x"), d);
    EXPECT_EQ(eng.Find(""), nullptr);
}

TEST(Engine, FindByTagGivesActiveObjectsInCreationOrderThroughRetagsAndDestroys) {
    Engine eng;
    GameObject* a = eng.CreateGameObject("a");
    GameObject* b = eng.CreateGameObject("b");
    GameObject* c = eng.CreateGameObject("c");
    GameObject* child = eng.CreateGameObject("child", &a->transform());
    // Tagged in reverse order of creation, so the order of tagging and that of creation can be
    // told apart.
    c->SetTag("Player");
    a->SetTag("Player");
    EXPECT_EQ(eng.FindWithTag("Player"), a) << "the first created, not the first tagged";
    EXPECT_EQ(eng.FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{a, c}));
    a->SetTag("Animal");
    b->SetTag("Player");
    EXPECT_EQ(eng.FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{b, c}));
    EXPECT_EQ(eng.FindWithTag("Animal"), a);
    // New objects start with this tag. The other three have been given one by now, which leaves
    // the child alone.
    EXPECT_EQ(eng.FindGameObjectsWithTag("Untagged"), (std::vector<GameObject*>{child}));
    b->SetActive(false);
    EXPECT_EQ(eng.FindWithTag("Player"), c);
    child->SetTag("Animal");
    a->SetActive(false);
    EXPECT_EQ(eng.FindWithTag("Animal"), nullptr) << "an inactive parent hides its tagged child";
    a->SetActive(true);
    eng.Destroy(a);
    // Only the object passed to Destroy is hidden at once. Its child is still found until the step
    // takes both away.
    EXPECT_EQ(eng.FindWithTag("Animal"), child) << "an object waiting to be destroyed is not found";
    eng.Step(1 / 60.f);
    GameObject* d = eng.CreateGameObject("d");
    d->SetTag("Animal");
    EXPECT_EQ(eng.FindGameObjectsWithTag("Animal"), (std::vector<GameObject*>{d}));
    // Retagged while inactive: it must leave the Player list all the same, yet not show up under
    // its new tag.
    b->SetTag("Untagged");
    EXPECT_EQ(eng.FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{c}));
    EXPECT_EQ(eng.FindWithTag("Untagged"), nullptr) << "b is inactive";
    EXPECT_EQ(eng.FindWithTag("Nobody"), nullptr);
}
