/*
 * Runs the object pool inside a real engine, from stocking copies at start-up, through Acquire and
 * Release, to the errors raised on misuse. The fixture registers one template whose objects carry
 * recording components, builds a pool with a single entry and steps the engine once, since the
 * copies are made in that first frame. The tests then compare the shared call log, the active and
 * enabled flags and the entry's free count. Tests of destruction hold a weak reference and step
 * once more before looking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/world/ObjectPoolManager.h"

namespace {

// Counts its callbacks; each copy of the template gets one on its root and one on a child
// that starts inactive.
struct Probe : engine::Component {
    // One list for all probes, so the order of callbacks across objects shows in a single
    // comparison. Being static it outlives the engine of each test, which is why SetUp empties it.
    static inline std::vector<std::string> calls;
    // Taken inside OnEnable rather than read later: a pool that enabled the copy first and moved
    // it afterwards would still end at the right position, but would leave the wrong one here.
    engine::Vec3 positionAtEnable{0};
    void Awake() override { calls.push_back("Awake " + name()); }
    void OnEnable() override {
        positionAtEnable = transform().position();
        calls.push_back("OnEnable " + name());
    }
    void OnDisable() override { calls.push_back("OnDisable " + name()); }
};

// A scene component that acquires in its Start, before or after the pool's own Start.
struct EarlyUser : engine::Component {
    engine::GameObject* got = nullptr;
    void Start() override { got = ObjectPoolManager::Instance().Acquire("Wolf"); }
};

class ObjectPool : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::calls.clear();
        // The two probes cover different cases. The root's callbacks run when a copy is activated;
        // the child is inactive itself and so stays silent, yet its enabled flag must be switched
        // along with the rest.
        eng.RegisterTemplate("WolfTemplate", [](engine::GameObject& root) {
            root.AddComponent<Probe>();
            auto* child = root.engine().CreateGameObject("Eyes", &root.transform());
            child->AddComponent<Probe>();
            child->SetActive(false);
        });
    }
    // The enforce flag and the entry go in before the step, since start-up makes the copies from
    // the entries it finds. The returned pool is already stocked: with the default maximum, two
    // free Wolf copies.
    ObjectPoolManager* MakePool(int maximum = 2, bool enforce = false) {
        auto* go = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName);
        auto* pool = go->AddComponent<ObjectPoolManager>();
        pool->SetEnforcePooling(enforce);
        pool->PoolLibrary()->entries.emplace_back("Wolf", "WolfTemplate", maximum);
        eng.Step(1 / 60.f);
        return pool;
    }
    engine::Engine eng;
};

TEST(ObjectPoolWithoutManager, InstanceRaisesTheNoPoolError) {
    engine::Engine eng;
    engine::LogCapture log;
    EXPECT_THROW(ObjectPoolManager::Instance(), ObjectPoolException);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ObjectPoolManager::kNoPoolMessage));
}

TEST_F(ObjectPool, CopiesAreMadeInactiveNamedAsTheEntryWithoutRunningCallbacks) {
    auto* pool = MakePool(3);
    auto* entry = pool->PoolLibrary()->Find("Wolf");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FreeCount(), 3);
    ASSERT_NE(entry->holder(), nullptr);
    ASSERT_EQ(entry->holder()->transform().childCount(), 3);
    for (auto* child : entry->holder()->transform().children()) {
        EXPECT_EQ(child->gameObject().name(), "Wolf");
        EXPECT_FALSE(child->gameObject().activeSelf());
    }
    // An Awake in the list would mean that a copy was active for a moment before it was put away.
    EXPECT_TRUE(Probe::calls.empty());
}

TEST_F(ObjectPool, AcquireEnablesEveryComponentAndRunsEnableHandlersAtThePose) {
    auto* pool = MakePool();
    engine::Vec3 where(3, 0, 7);
    auto* wolf = pool->Acquire("Wolf", where, engine::math::Identity());
    ASSERT_NE(wolf, nullptr);
    EXPECT_TRUE(wolf->activeInHierarchy());
    EXPECT_EQ(wolf->name(), "Wolf");
    // The handler ran inside Acquire, after the copy was placed.
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"Awake Wolf", "OnEnable Wolf"}));
    EXPECT_EQ(wolf->GetComponent<Probe>()->positionAtEnable, where);
    // The argument true includes inactive children, so the probe on Eyes is checked too, although
    // its OnEnable did not run.
    for (auto* p : wolf->GetComponentsInChildren<Probe>(true)) EXPECT_TRUE(p->enabled());
}

// Release switches every component off and Acquire switches every one on, so a flag changed while
// the copy was out is not remembered. With a stock of one, the second Acquire must hand back the
// same object, which makes the reset visible.
TEST_F(ObjectPool, ReleasedCopyComesBackWithAllComponentsEnabled) {
    auto* pool = MakePool(1);
    auto* wolf = pool->Acquire("Wolf", {}, engine::math::Identity());
    wolf->GetComponent<Probe>()->SetEnabled(false);  // game code switched it off while out
    pool->Release(wolf);
    EXPECT_FALSE(wolf->activeSelf());
    EXPECT_EQ(&wolf->transform().parent()->gameObject(), pool->PoolLibrary()->Find("Wolf")->holder());
    for (auto* p : wolf->GetComponentsInChildren<Probe>(true)) EXPECT_FALSE(p->enabled());

    // Drops the first Awake and whatever the release recorded. The reused copy then logs OnEnable
    // alone, because a component awakes once in its life.
    Probe::calls.clear();
    auto* again = pool->Acquire("Wolf", {}, engine::math::Identity());
    EXPECT_EQ(again, wolf);
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"OnEnable Wolf"}));
    for (auto* p : again->GetComponentsInChildren<Probe>(true)) EXPECT_TRUE(p->enabled());
}

// The stock is one, so the second Acquire has to build a new object. It is destroyed on release
// instead of being kept, or the pool would grow past its maximum. The free count is 0 because the
// stocked copy is still out.
TEST_F(ObjectPool, OverdrawMakesExtraObjectsThatAreDestroyedOnRelease) {
    auto* pool = MakePool(1);
    auto* first = pool->Acquire("Wolf", {}, engine::math::Identity());
    auto* extra = pool->Acquire("Wolf", {}, engine::math::Identity());
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(extra, first);
    EXPECT_EQ(extra->name(), "Wolf");
    engine::WeakRef<engine::GameObject> weakExtra(extra);
    pool->Release(extra);
    eng.Step(1 / 60.f);
    EXPECT_FALSE(weakExtra);
    EXPECT_EQ(pool->PoolLibrary()->Find("Wolf")->FreeCount(), 0);
}

TEST_F(ObjectPool, EnforcedPoolingYieldsNoneWhenExhaustedAndRaisesOnAStrangerRelease) {
    auto* pool = MakePool(1, /*enforce=*/true);
    EXPECT_NE(pool->Acquire("Wolf", {}, engine::math::Identity()), nullptr);
    engine::LogCapture log;
    // Under enforcement an empty stock is an ordinary answer: null, with no error logged, and the
    // same for a name without an entry. Callers have to check for null.
    EXPECT_EQ(pool->Acquire("Wolf", {}, engine::math::Identity()), nullptr);
    EXPECT_EQ(pool->Acquire("Nobody", {}, engine::math::Identity()), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Bears the entry's name but was not made by the pool, so a matching name is not enough for
    // Release to accept it.
    auto* stranger = eng.CreateGameObject("Wolf");
    EXPECT_THROW(pool->Release(stranger), ObjectPoolException);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A pool overdraw has occured"));
}

TEST_F(ObjectPool, UnknownEntryRaisesUnlessInstantiationIsAllowed) {
    auto* pool = MakePool();
    engine::LogCapture log;
    EXPECT_THROW(pool->Acquire("Dragon"), ObjectPoolException);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ObjectPoolManager::kNotAcquiredMessage));

    pool->SetAllowInstantiation(true);
    // A template name, not an entry name: with no entry to draw from, the pool instantiates the
    // template directly.
    auto* loaded = pool->Acquire("WolfTemplate");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->activeInHierarchy());
    engine::WeakRef<engine::GameObject> weak(loaded);
    pool->Release(loaded);  // no entry: destroyed when instantiation is allowed
    eng.Step(1 / 60.f);
    EXPECT_FALSE(weak);
}

// 20 frames of 1/60 s make about 0.33 s, short of the 0.5 s delay. The 60 frames at time scale 0
// add nothing, and 12 more bring the total to about 0.53 s. A count in real time would have
// released the wolf during the pause.
TEST_F(ObjectPool, TimedReleaseHappensAfterItsDelayInGameTime) {
    auto* pool = MakePool(1);
    auto* wolf = pool->Acquire("Wolf", {}, engine::math::Identity());
    pool->Release(wolf, 0.5f);
    eng.StepFrames(20, 1 / 60.f);
    EXPECT_TRUE(wolf->activeSelf());
    engine::Time::SetTimeScale(0);
    eng.StepFrames(60, 1 / 60.f);  // paused: no game time passes
    EXPECT_TRUE(wolf->activeSelf());
    engine::Time::SetTimeScale(1);
    eng.StepFrames(12, 1 / 60.f);
    EXPECT_FALSE(wolf->activeSelf());
    EXPECT_TRUE(pool->TimedReleases().empty());
}

TEST_F(ObjectPool, PresetEntriesJoinTheLibraryAtStartUp) {
    auto preset = std::make_shared<ObjectPoolPreset>();
    preset->Library()->entries.emplace_back("Fox", "WolfTemplate", 1);
    auto* go = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName);
    auto* pool = go->AddComponent<ObjectPoolManager>();
    // The null slot comes first, so start-up has to step over it to reach the Fox entry behind it.
    pool->SetPresets({nullptr, preset});
    eng.Step(1 / 60.f);
    auto* fox = pool->Acquire("Fox", {}, engine::math::Identity());
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->name(), "Fox");
}

TEST_F(ObjectPool, SwitchedOffAndOnAgainThePresetEntriesAreThereOnce) {
    auto preset = std::make_shared<ObjectPoolPreset>();
    preset->Library()->entries.emplace_back("Fox", "WolfTemplate", 1);
    auto* go = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName);
    auto* pool = go->AddComponent<ObjectPoolManager>();
    pool->SetPresets({preset});
    eng.Step(1 / 60.f);
    engine::LogCapture log;
    go->SetActive(false);
    eng.Step(1 / 60.f);
    go->SetActive(true);
    eng.Step(1 / 60.f);
    ASSERT_NE(pool->Acquire("Fox", {}, engine::math::Identity()), nullptr);
    const auto& entries = pool->PoolLibrary()->entries;
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const ObjectPoolEntry& e) { return e.Name == "Fox"; }), 1);
    // With a maximum of 1, stocking a second time after the restart would leave one copy free
    // here.
    EXPECT_EQ(pool->PoolLibrary()->Find("Fox")->FreeCount(), 0) << "one set of copies, the one just taken";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "defined twice"));
}

TEST_F(ObjectPool, StartOfAnotherSceneComponentCanAcquire) {
    // The user is created first, yet the pool's stock exists by its Start.
    auto* user = eng.CreateGameObject("Spawner")->AddComponent<EarlyUser>();
    auto* go = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName);
    go->AddComponent<ObjectPoolManager>()->PoolLibrary()->entries.emplace_back("Wolf", "WolfTemplate", 1);
    eng.Step(1 / 60.f);
    ASSERT_NE(user->got, nullptr);
    EXPECT_TRUE(go->GetComponent<ObjectPoolManager>()->PoolLibrary()->Find("Wolf")->holder()->transform().IsChildOf(
        go->transform()));
}

TEST_F(ObjectPool, MissingLibraryIsReportedAtStartUp) {
    auto* go = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName);
    // The library is taken away before the first step because the check is made at start-up.
    go->AddComponent<ObjectPoolManager>()->SetPoolLibrary(nullptr);
    engine::LogCapture log;
    eng.Step(1 / 60.f);  // the engine contains the exception; the frame goes on
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ObjectPoolManager::kNoLibraryMessage));
}

} // namespace
