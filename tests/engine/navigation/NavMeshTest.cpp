/*
 * Bakes small navigation meshes from planes, boxes and height fields, then checks path queries,
 * point sampling, agent movement and the on-disk bake cache. The usual order is to add
 * NavMeshSource components, call Bake, add an agent and step the Engine until it has moved.
 * Sources have to exist before Bake, while an agent may come first and joins when a mesh appears.
 * The fixture tests share one Engine and its NavMeshSystem within a test; the cache tests build a
 * new Engine for each bake, so that only files in the temporary folder link one bake to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

NavMeshSource* AddPlane(Engine& eng, float minX, float minZ, float maxX, float maxZ, int area = 0) {
    auto* s = eng.CreateGameObject("ground")->AddComponent<NavMeshSource>();
    // Four corners at y = 0 and two triangles sharing the diagonal from corner 0 to corner 2.
    s->SetMesh({{minX, 0, minZ}, {maxX, 0, minZ}, {maxX, 0, maxZ}, {minX, 0, maxZ}}, {0, 1, 2, 0, 2, 3});
    s->area = area;
    return s;
}

// A 3 m high wall across the middle of a 40 m plane, open for 5 m at each end.
void BuildWalledPlane(Engine& eng) {
    AddPlane(eng, -20, -20, 20, 20);
    auto* wall = eng.CreateGameObject("wall");
    // The box is centred on its object, so lifting the object by half the 3 m height puts its base
    // on the ground. It covers x from -15 to 15 and z from -0.5 to 0.5.
    wall->transform().SetPosition({0, 1.5f, 0});
    wall->AddComponent<NavMeshSource>()->SetBox({0, 0, 0}, {30, 3, 1});
}

NavMeshAgent* AddAgent(Engine& eng, const Vec3& at) {
    auto* o = eng.CreateGameObject("deer");
    // The position is set before the agent component is added, so the agent starts where the
    // object already stands; tests check isOnNavMesh without stepping first.
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
}

class NavMeshFixture : public ::testing::Test {
protected:
    NavMeshFixture() : nav(eng.GetOrAddSystem<NavMeshSystem>()) { nav.SetCacheFolder(""); }
    // Must stay declared before nav: members are initialised in declaration order, and nav's
    // initialiser asks this Engine for the system.
    Engine eng;
    NavMeshSystem& nav;
};

} // namespace

TEST_F(NavMeshFixture, AgentReachesPointBehindWall) {
    BuildWalledPlane(eng);
    ASSERT_TRUE(nav.Bake());
    auto* agent = AddAgent(eng, {0, 0, -10});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    // The path is not ready when SetDestination returns, so callers have to wait for pathPending
    // to clear before they rely on path results.
    EXPECT_TRUE(agent->pathPending());

    bool crossedWall = false;
    // The predicate does two jobs: it watches the position while the agent walks and decides
    // arrival. The limit is 60 * 30 frames, or 30 simulated seconds.
    bool arrived = eng.StepUntil(
        [&] {
            Vec3 p = agent->transform().position();
            // This is the wall's own footprint; a legal route passes z = 0 at |x| of 15 or more.
            if (std::abs(p.z) < 0.5f && std::abs(p.x) < 15) crossedWall = true;
            // pathPending is tested first so that a distance read before the path exists cannot
            // count as arrival.
            return !agent->pathPending() && agent->remainingDistance() < 0.3f;
        },
        60 * 30, kDt);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    EXPECT_NEAR(glm::distance(agent->transform().position(), Vec3(0, 0, 10)), 0, 0.5f);
}

TEST_F(NavMeshFixture, CalculatePathGoesAroundTheWallEnd) {
    BuildWalledPlane(eng);
    ASSERT_TRUE(nav.Bake());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -10}, {0, 0, 10}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // A straight line has two corners, start and end; at least one more is needed to bend around
    // the wall.
    ASSERT_GE(path.corners.size(), 3u);
    bool viaEnd = false;
    // The wall ends at |x| = 15, so a corner beyond 14.5 shows the route goes by an end, with half
    // a metre of tolerance.
    for (auto& c : path.corners) viaEnd |= std::abs(c.x) > 14.5f;
    EXPECT_TRUE(viaEnd);
    EXPECT_NEAR(glm::distance(path.corners.back(), Vec3(0, 0, 10)), 0, 0.3f);
}

TEST_F(NavMeshFixture, StoppingDistanceHaltsShortOfTheDestination) {
    AddPlane(eng, -20, -20, 20, 20);
    ASSERT_TRUE(nav.Bake());
    auto* agent = AddAgent(eng, {0, 0, -10});
    agent->stoppingDistance = 3;
    agent->SetDestination({0, 0, 10});
    // Ten seconds for about 17 m, the 20 m to the target less the stopping distance of 3. The
    // bounds of 2 and 3.5 leave room for braking, and the low speed shows the agent has settled
    // there.
    eng.StepFrames(60 * 10, kDt);
    float d = glm::distance(agent->transform().position(), Vec3(0, 0, 10));
    EXPECT_GT(d, 2.0f);
    EXPECT_LT(d, 3.5f);
    EXPECT_LT(glm::length(agent->velocity()), 0.2f);
}

struct SampleCase {
    // Becomes the test name suffix, so it must be unique and hold nothing but letters, digits or
    // underscores.
    const char* label;
    Vec3 point;
    float maxDistance;
    // One bit per area number: a plane in area 3 matches 1 << 3 and is filtered out by 1 << 2.
    int areaMask;
    bool hit;
};
class NavMeshSample : public NavMeshFixture, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(NavMeshSample, FindsTheNearestPointOnlyWithinRadiusAndMask) {
    AddPlane(eng, 0, 0, 10, 10, /*area*/ 3);
    ASSERT_TRUE(nav.Bake());
    const auto& c = GetParam();
    auto hit = NavMesh::SamplePosition(c.point, c.maxDistance, c.areaMask);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (hit) {
        EXPECT_LE(glm::distance(*hit, c.point), c.maxDistance);
        EXPECT_NEAR(hit->y, 0, 0.3f);
        EXPECT_GT(hit->x, 0);
        EXPECT_LT(hit->x, 10);
    }
}

// The plane ends at x = 10, so the point at x = 15 is at least 5 m away: radius 2 misses and
// radius 6 hits. Likewise a point 8 m up is out of reach of radius 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshSample,
    ::testing::Values(SampleCase{"OnTheMesh", {5, 0.2f, 5}, 1, NavMesh::AllAreas, true},
                      SampleCase{"OffTheEdgeBeyondRadius", {15, 0, 5}, 2, NavMesh::AllAreas, false},
                      SampleCase{"OffTheEdgeWithinLargerRadius", {15, 0, 5}, 6, NavMesh::AllAreas, true},
                      SampleCase{"HighAboveBeyondRadius", {5, 8, 5}, 4, NavMesh::AllAreas, false},
                      SampleCase{"MaskWithTheArea", {5, 0, 5}, 1, 1 << 3, true},
                      SampleCase{"MaskWithoutTheArea", {5, 0, 5}, 1, 1 << 2, false}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(NavMeshFixture, SampleWithoutAMeshOrWithNaNFindsNothing) {
    LogCapture log;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 10, NavMesh::AllAreas));
    AddPlane(eng, -5, -5, 5, 5);
    ASSERT_TRUE(nav.Bake());
    // A mesh exists by now, so this failure comes from the NaN coordinate and not from having
    // nothing to search.
    EXPECT_FALSE(NavMesh::SamplePosition({NAN, 0, 0}, 10, NavMesh::AllAreas));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "non-finite"));
}

TEST_F(NavMeshFixture, WarpOntoAndOffTheMesh) {
    LogCapture log;
    AddPlane(eng, -10, -10, 10, 10);
    ASSERT_TRUE(nav.Bake());
    auto* agent = AddAgent(eng, {0, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());

    // A failed warp still moves the transform. It returns false and takes the agent off the mesh
    // instead of leaving it at the old spot.
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform().position(), Vec3(50, 0, 50));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not near the NavMesh"));
    // Stepping must neither pull the stray agent back to the mesh nor move it.
    eng.StepFrames(5, kDt);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform().position(), Vec3(50, 0, 50));
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));

    // The target lies 0.3 m above the ground, close enough to attach. The 0.35 tolerance holds
    // whether or not that height offset is kept.
    EXPECT_TRUE(agent->Warp({3, 0.3f, 4}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(glm::distance(agent->transform().position(), Vec3(3, 0, 4)), 0, 0.35f);
    eng.StepFrames(5, kDt);
    EXPECT_NEAR(glm::distance(agent->transform().position(), Vec3(3, 0, 4)), 0, 0.35f);
    EXPECT_TRUE(agent->SetDestination({-5, 0, -5}));
}

TEST_F(NavMeshFixture, AgentMovedByItsTransformFollowsTheMove) {
    AddPlane(eng, -10, -10, 10, 10);
    ASSERT_TRUE(nav.Bake());
    auto* agent = AddAgent(eng, {0, 0, 0});
    // Writes the transform directly instead of calling Warp; the next step has to notice the jump
    // and carry the agent's own position along.
    agent->transform().SetPosition({6, 0, 6});
    eng.Step(kDt);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(glm::distance(agent->nextPosition(), Vec3(6, 0, 6)), 0, 0.35f);
}

namespace {
// Writes the transform back every frame, as a physics body sync would.
class PoseRewriter : public Component {
public:
    // Adds 1 mm per call, so the transform keeps differing slightly from what the agent wrote. An
    // agent that took every difference for a teleport would keep restarting its movement.
    void LateUpdate() override { transform().SetPosition(transform().position() + Vec3(0, 0.001f, 0)); }
};
} // namespace

TEST_F(NavMeshFixture, SmallOutsideTransformWritesDoNotStallTheAgent) {
    AddPlane(eng, -20, -20, 20, 20);
    ASSERT_TRUE(nav.Bake());
    auto* agent = AddAgent(eng, {0, 0, -10});
    agent->gameObject().AddComponent<PoseRewriter>();
    agent->SetDestination({0, 0, 10});
    EXPECT_TRUE(eng.StepUntil([&] { return glm::distance(agent->transform().position(), Vec3(0, 0, 10)) < 0.5f; },
                              60 * 15, kDt));
}

TEST_F(NavMeshFixture, StopHaltsTheAgentAndResumeCarriesOn) {
    AddPlane(eng, -20, -20, 20, 20);
    ASSERT_TRUE(nav.Bake());
    auto* agent = AddAgent(eng, {-15, 0, 0});
    agent->SetDestination({15, 0, 0});
    // One second to get up to speed before velocity and facing are compared.
    eng.StepFrames(60, kDt);
    ASSERT_GT(glm::length(agent->velocity()), 1.0f);
    // Objects start facing +z; the agent turns its transform along the walk (+x).
    EXPECT_GT(glm::dot(agent->transform().forward(), glm::normalize(agent->velocity())), 0.95f);

    agent->isStopped = true;
    // The first second lets the agent brake; the position is sampled after it, and the next second
    // measures drift alone.
    eng.StepFrames(60, kDt);
    Vec3 held = agent->transform().position();
    eng.StepFrames(60, kDt);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 0.05f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    // Stopping keeps the destination, which is why clearing isStopped below is enough to finish
    // the walk.
    EXPECT_NEAR(agent->destination().x, 15, 0.01f);

    agent->isStopped = false;
    EXPECT_TRUE(eng.StepUntil([&] { return glm::distance(agent->transform().position(), Vec3(15, 0, 0)) < 0.5f; },
                              60 * 20, kDt));
}

TEST_F(NavMeshFixture, TimeScaleZeroFreezesAgents) {
    AddPlane(eng, -20, -20, 20, 20);
    ASSERT_TRUE(nav.Bake());
    auto* agent = AddAgent(eng, {0, 0, -15});
    agent->SetDestination({0, 0, 15});
    eng.StepFrames(30, kDt);
    Time::SetTimeScale(0);
    Vec3 at = agent->transform().position();
    // Frames still run with kDt, but the scaled time is 0, so the position must match exactly and
    // not just closely.
    eng.StepFrames(60, kDt);
    EXPECT_EQ(agent->transform().position(), at);
    Time::SetTimeScale(1);
    eng.StepFrames(30, kDt);
    EXPECT_GT(glm::distance(agent->transform().position(), at), 0.5f);
}

TEST_F(NavMeshFixture, AgentCreatedBeforeTheBakeJoinsOnceTheMeshExists) {
    LogCapture log;
    auto* agent = AddAgent(eng, {1, 0, 1});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    // Without a mesh the agent must leave its object's transform untouched.
    eng.StepFrames(3, kDt);
    EXPECT_EQ(agent->transform().position(), Vec3(1, 0, 1));

    AddPlane(eng, -10, -10, 10, 10);
    ASSERT_TRUE(nav.Bake());
    // No step lies between Bake and this check: the bake itself takes in agents that were waiting.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
    EXPECT_FALSE(agent->SetDestination({NAN, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "non-finite destination"));
}

TEST_F(NavMeshFixture, DisabledAgentLeavesTheCrowdAndRejoinsWhenEnabled) {
    AddPlane(eng, -10, -10, 10, 10);
    ASSERT_TRUE(nav.Bake());
    auto* agent = AddAgent(eng, {0, 0, 0});
    agent->SetEnabled(false);
    // Disabling and enabling both act at once, with no step between call and check.
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(nav.AgentCount(), 0);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    Destroy(agent);
    // The count after Destroy is read once a frame has run.
    eng.Step(kDt);
    EXPECT_EQ(nav.AgentCount(), 0);
}

TEST_F(NavMeshFixture, ObstacleBoxCutsItsFootprintOutOfTheMesh) {
    AddPlane(eng, -10, -10, 10, 10);
    auto* rock = eng.CreateGameObject("rock");
    rock->transform().SetPosition({0, 1, 0});
    // The footprint is x and z from -2 to 2. A 1 m search around the origin stays inside the hole,
    // while (6, 0, 6) is well clear of it.
    rock->AddComponent<NavMeshSource>()->SetBox({0, 0, 0}, {4, 2, 4}, /*obstacle*/ true);
    ASSERT_TRUE(nav.Bake());
    auto inside = NavMesh::SamplePosition({0, 0, 0}, 1, NavMesh::AllAreas);
    EXPECT_FALSE(inside.has_value());
    EXPECT_TRUE(NavMesh::SamplePosition({6, 0, 6}, 1, NavMesh::AllAreas).has_value());
}

TEST_F(NavMeshFixture, EmptyOrBrokenGeometryIsLoggedAndLeavesNoMesh) {
    LogCapture log;
    EXPECT_FALSE(nav.Bake());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no geometry"));
    auto* bad = eng.CreateGameObject("bad")->AddComponent<NavMeshSource>();
    // Index 7 points past the two vertices given.
    bad->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    auto* field = eng.CreateGameObject("field")->AddComponent<NavMeshSource>();
    // A 4 x 4 field needs 16 heights and gets three. Both broken sources are reported in the same
    // bake, and with nothing usable left the bake fails.
    field->SetHeightField(4, 4, 1, {0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(nav.Bake());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "out of range"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "width x depth"));
    EXPECT_FALSE(nav.HasNavMesh());
}

TEST_F(NavMeshFixture, HeightFieldTerrainBakesWalkableSurfaceAtItsHeights) {
    // 41 samples 1 m apart span 40 m, from -20 to 20 with the origin used below. Heights are
    // stored row by row, x running fastest.
    const int n = 41;
    std::vector<float> heights(size_t(n * n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) heights[size_t(z * n + x)] = 2.0f + 1.5f * std::sin(float(x) * 0.2f);
    eng.CreateGameObject("terrain")->AddComponent<NavMeshSource>()->SetHeightField(n, n, 1, heights, {-20, 0, -20});
    ASSERT_TRUE(nav.Bake());
    EXPECT_GT(nav.lastBake().tiles, 1);
    // World x = 0 is column 20, where the height is 2 + 1.5 * sin(4), about 0.86. That is some 9.1
    // m below the query point, so the radius of 12 reaches it.
    auto hit = NavMesh::SamplePosition({0, 10, 0}, 12, NavMesh::AllAreas);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->y, 2.0f + 1.5f * std::sin(20 * 0.2f), 0.4f);
}

TEST(NavMeshCache, SecondBakeLoadsTheCacheAndADamagedFileIsRebaked) {
    test_support::TempDir dir;
    // Each call builds and drops a whole Engine, so a later bake can reuse nothing but the file on
    // disk.
    auto bake = [&](bool* fromCache) {
        Engine eng;
        auto& nav = eng.GetOrAddSystem<NavMeshSystem>();
        nav.SetCacheFolder(dir.path().string());
        BuildWalledPlane(eng);
        bool ok = nav.Bake();
        *fromCache = nav.lastBake().fromCache;
        // Loaded or baked, the mesh must route around the wall.
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -10}, {0, 0, 10}, NavMesh::AllAreas, path));
        EXPECT_GE(path.corners.size(), 3u);
        return std::make_pair(ok, nav.lastBake().cacheFile);
    };
    // Starts as true so that the false expected below must have been written by the bake.
    bool fromCache = true;
    auto [ok1, file] = bake(&fromCache);
    ASSERT_TRUE(ok1);
    EXPECT_FALSE(fromCache);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::path(file).parent_path(), dir.path());

    auto [ok2, file2] = bake(&fromCache);
    EXPECT_TRUE(ok2);
    EXPECT_TRUE(fromCache);
    // Equal input has to map to the same file name, or the cache would never be hit.
    EXPECT_EQ(file2, file);

    {
        // Opening for both in and out overwrites in place; out alone would truncate the file. The
        // inner scope closes the stream, so the damage is on disk before the next bake reads it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(200);
        f.write("garbage!", 8);
    }
    LogCapture log;
    auto [ok3, file3] = bake(&fromCache);
    EXPECT_TRUE(ok3);
    EXPECT_FALSE(fromCache);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));

    bake(&fromCache);
    EXPECT_TRUE(fromCache);  // the rebake rewrote a good file
}

TEST(NavMeshCache, ChangedSettingsOrGeometryMissTheCache) {
    test_support::TempDir dir;
    auto bake = [&](float radius, float wallX) {
        Engine eng;
        auto& nav = eng.GetOrAddSystem<NavMeshSystem>();
        nav.SetCacheFolder(dir.path().string());
        AddPlane(eng, -10, -10, 10, 10);
        auto* wall = eng.CreateGameObject("wall");
        wall->transform().SetPosition({wallX, 1.5f, 0});
        wall->AddComponent<NavMeshSource>()->SetBox({0, 0, 0}, {4, 3, 1});
        NavMeshBakeSettings s;
        s.agentRadius = radius;
        nav.Bake(s);
        return nav.lastBake().fromCache;
    };
    // The folder outlives the calls, so the first bake misses and fills it, and the identical
    // second one hits.
    EXPECT_FALSE(bake(0.5f, 0));
    EXPECT_TRUE(bake(0.5f, 0));
    EXPECT_FALSE(bake(0.6f, 0));
    // The radius is back to 0.5, leaving the wall's shift from 0 to 1 as the sole difference from
    // the first bake.
    EXPECT_FALSE(bake(0.5f, 1));
}

TEST(NavMeshSystemDefaults, CacheFolderFollowsXdgCacheHome) {
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied because the pointer from getenv may be invalidated by the setenv call that follows.
    std::string saved = old ? old : "";
    setenv("XDG_CACHE_HOME", "/tmp/xdg-probe", 1);
    EXPECT_EQ(NavMeshSystem::DefaultCacheFolder(), "/tmp/xdg-probe/fernwick");
    unsetenv("XDG_CACHE_HOME");
    // The fallback path is built from HOME, so it can be checked only where HOME is set.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(NavMeshSystem::DefaultCacheFolder(), std::string(home) + "/.cache/fernwick");
    }
    // The environment belongs to the whole process, so later tests need the old value back. If
    // there was none, the unsetenv above already restored that state.
    if (old) setenv("XDG_CACHE_HOME", saved.c_str(), 1);
}
