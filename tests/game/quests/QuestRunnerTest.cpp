// The runaway fawn as its template builds it, on flat ground with a nav mesh: it runs its
// loop of points in order, round and round, and touching it reaches the quest's point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "game/quests/QuestRunningBehaviour.h"
#include "game/quests/QuestTemplates.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick;
using namespace Fernwick::Data::Levels;
using engine::Vec3;

namespace {

// Steps the runaway quest at 60 frames a second and watches two things: the runner's current point
// index and the hub's count of reached points. RunnerWorld seeds the random numbers, bakes the nav
// ground and subscribes to the hub before it instantiates the template, so the runner is built on
// a mesh that already exists. A missing template or behaviour leaves runner null, which the tests
// assert on before using it.
struct RunnerWorld : QuestTest::World {
    QuestRunningBehaviour* runner = nullptr;
    int reached = 0;
    engine::Subscription onReached;

    explicit RunnerWorld(uint64_t seed) : World(nullptr, false) {
        engine::Random::InitState(seed);
        QuestTest::OnNavGround(*this, [this] { player->transform().SetPosition({150, 0, 150}); });  // out of the way
        onReached = hub->PointReached.Subscribe([this] { ++reached; });
        eng.Step(QuestTest::kFrame);
        engine::GameObject* content = eng.Instantiate(QuestTemplateNames::RUNAWAY);
        eng.Step(QuestTest::kFrame);
        runner = content ? content->GetComponentInChildren<QuestRunningBehaviour>() : nullptr;
    }
};

float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class Runaway : public ::testing::TestWithParam<uint64_t> {};

} // namespace

TEST_P(Runaway, RunsItsPointsInOrderRoundAndRoundNoFasterThanOnceInASecondAndAHalf) {
    RunnerWorld w(GetParam());
    ASSERT_NE(w.runner, nullptr);
    const int n = int(w.runner->points.size());
    ASSERT_GE(n, 3);
    std::vector<int> visits;
    float sinceChange = 0;
    int index = w.runner->currentPointIndex;
    // Runs until n + 1 changes are seen, or 5400 frames, which is 90 s.
    for (int frame = 0; frame < 60 * 90 && int(visits.size()) <= n; ++frame) {
        w.eng.Step(QuestTest::kFrame);
        sinceChange += QuestTest::kFrame;
        if (w.runner->currentPointIndex == index) continue;
        // It turned only once at the point it was running to.
        EXPECT_LT(Across(w.runner->transform().position(), w.runner->points[index]->position()), 3.0f);
        EXPECT_GT(sinceChange, QuestRunningBehaviour::MIN_POINT_TIME);
        // Updated after the checks above, which need the old index to find the point just arrived
        // at.
        index = w.runner->currentPointIndex;
        visits.push_back(index);
        sinceChange = 0;
    }
    ASSERT_GT(int(visits.size()), n) << "a whole loop and one more point in 90 s";
    // Assumes a start at point 0: with four points the visits read 1, 2, 3, 0, 1.
    for (int i = 0; i < int(visits.size()); ++i) EXPECT_EQ(visits[i], (i + 1) % n);
    // The player is parked far away, so the runner's own loop must not count as reaching the
    // quest's point.
    EXPECT_EQ(w.reached, 0);
}

TEST_P(Runaway, TouchingTheRunnerReachesTheQuestsPointOnce) {
    RunnerWorld w(GetParam());
    ASSERT_NE(w.runner, nullptr);
    w.Seconds(4);
    w.player->transform().SetPosition(w.runner->transform().position());
    // Twelve frames in which the deer stays where it was put, so a touch that counted again on
    // later frames would show as more than one.
    w.Seconds(0.2f);
    EXPECT_EQ(w.reached, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Runaway, ::testing::Values(3u, 11u));
