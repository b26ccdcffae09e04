// Where race courses go: along a path near the giver, never through water.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/quests/QuestPlacement.h"
#include "game/world/WorldLayout.h"

using Fernwick::Data::Levels::QuestPlacement;
using engine::Vec3;

namespace {

// Checks where QuestPlacement puts race gates and swim ends by measuring the result against water.
// The tests here seed engine::Random from their parameter before picking, so a failing seed can be
// run again with the same draws. PickCourse returns the gates and fills in the start, while
// PickCrossing returns a single end point; the helpers then sample the straight lines between
// those points with IsDry. Distances are taken in x and z, so height plays no part in them.
float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Dry where the test's water function says so, every 1 m along each gap.
bool DryAllAlong(const QuestPlacement& w, const Vec3& start, const std::vector<Vec3>& gates) {
    Vec3 prev = start;
    for (const Vec3& g : gates) {
        // The added 1 keeps n above zero when two points coincide, so the division below holds,
        // and keeps the steps to about a metre or less: a gap of 20.5 m gives n = 21 and steps of
        // 0.98 m.
        const int n = int(Across(prev, g)) + 1;
        for (int i = 0; i <= n; ++i) {
            const float t = float(i) / float(n);
            if (!w.IsDry(prev.x + (g.x - prev.x) * t, prev.z + (g.z - prev.z) * t)) return false;
        }
        prev = g;
    }
    // An empty course also ends here as dry, so the callers' check on the number of gates is what
    // catches it.
    return true;
}

class CourseSeeds : public ::testing::TestWithParam<uint64_t> {};

} // namespace

TEST_P(CourseSeeds, ACourseRunsAlongTheNearestPathWithGatesSpacingApart) {
    engine::Engine eng;
    engine::Random::InitState(GetParam());
    QuestPlacement w = QuestPlacement::Flat(1);
    // The giver at (10, 20) is 20 m from the second path and over 200 m from the first. The
    // nearest point is (10, 0), with 60 m of path to the left and 140 m to the right; five gates
    // 20 m apart need 100 m, which fits only to the right.
    w.paths = {{{-100, 200}, {-100, 250}}, {{-50, 0}, {150, 0}}};
    Vec3 start;
    const std::vector<Vec3> gates = w.PickCourse({10, 1, 20}, 5, 20, start);
    ASSERT_EQ(gates.size(), 5u);
    EXPECT_NEAR(start.x, 10, 1e-3f);
    EXPECT_NEAR(start.z, 0, 1e-3f);
    for (size_t i = 0; i < gates.size(); ++i) {
        EXPECT_NEAR(gates[i].z, 0, 1e-3f) << "on the path";
        // The gates are expected near x = 30, 50, 70, 90 and 110.
        EXPECT_NEAR(gates[i].x, 10 + 20.0f * float(i + 1), 2.1f) << "toward the longer end, spacing apart";
        EXPECT_FLOAT_EQ(gates[i].y, 1);
    }
}

TEST_P(CourseSeeds, ACourseNeverCrossesWaterAndLapsADryIslandWhenThatIsAllThereIs) {
    engine::Engine eng;
    engine::Random::InitState(GetParam());
    struct Case {
        const char* what;
        float island;  // dry within this radius of the origin, water beyond
        bool withPath;
    };
    for (const Case& c : {Case{"a path that soon reaches water", 300, true}, Case{"a small island", 24, true},
                          Case{"a small island without paths", 24, false}}) {
        QuestPlacement w = QuestPlacement::Flat(1);
        const float island = c.island;
        // The path runs into a lake at x = 40 on the big island.
        w.waterDepthAt = [island](float x, float z) {
            return std::hypot(x, z) > island || (x > 40 && std::fabs(z) < 30) ? 1.0f : 0.0f;
        };
        if (c.withPath) w.paths = {{{0, 0}, {200, 0}}};
        Vec3 start;
        const std::vector<Vec3> gates = w.PickCourse({0, 1, 5}, 6, 20, start);
        // Six gates are asked for, but these places have little dry path or ground, so a shorter
        // course of three or more is accepted.
        EXPECT_GE(gates.size(), 3u) << c.what;
        EXPECT_TRUE(DryAllAlong(w, start, gates)) << c.what;
    }
}

TEST_P(CourseSeeds, AtEveryQuestGiverOfTheWorldTheLongestRaceStaysOnDryLand) {
    engine::Engine eng;
    engine::Random::InitState(GetParam());
    // The seed also shapes the world, so another parameter means other givers as well as other
    // draws.
    auto layout = std::make_shared<const Fernwick::Game::WorldLayout>(uint32_t(GetParam()));
    const QuestPlacement w = QuestPlacement::ForWorld(layout, false);
    for (const Vec3& giver : layout->QuestGiverSpots()) {
        Vec3 start;
        const std::vector<Vec3> gates = w.PickCourse(giver, 7, 25, start);
        EXPECT_GE(gates.size(), 3u) << "giver at " << giver.x << ", " << giver.z;
        EXPECT_TRUE(DryAllAlong(w, start, gates)) << "giver at " << giver.x << ", " << giver.z;
    }
}

// Metres of water on the straight way between two points, checked every metre.
float WaterOnTheWay(const QuestPlacement& w, const Vec3& a, const Vec3& b) {
    // Both ends are left out and a wet sample counts as one whole step, so the sum can differ from
    // the true width by about a step per shore. Two coinciding points give n = 1 and no water.
    const int n = int(Across(a, b)) + 1;
    float wet = 0;
    for (int i = 1; i < n; ++i) {
        const float t = float(i) / float(n);
        if (!w.IsDry(a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t)) wet += Across(a, b) / float(n);
    }
    return wet;
}

TEST_P(CourseSeeds, ASwimFromEveryGiverEndsOnDryLandAfterNoMoreWaterThanAllowedAndSomeDoSwim) {
    engine::Engine eng;
    engine::Random::InitState(GetParam());
    auto layout = std::make_shared<const Fernwick::Game::WorldLayout>(uint32_t(GetParam()));
    const QuestPlacement w = QuestPlacement::ForWorld(layout, false);
    int swims = 0;
    for (const Vec3& giver : layout->QuestGiverSpots()) {
        const Vec3 end = w.PickCrossing(giver, 30, 70, 30);
        EXPECT_TRUE(w.IsDry(end.x, end.z)) << "giver at " << giver.x << ", " << giver.z;
        EXPECT_LE(Across(giver, end), 70.5f);
        const float wet = WaterOnTheWay(w, giver, end);
        EXPECT_LE(wet, 33.0f) << "giver at " << giver.x << ", " << giver.z;  // checks a metre apart
        swims += wet > 0;
    }
    // Without this, a PickCrossing that kept to dry land throughout would pass the checks above.
    EXPECT_GT(swims, 0) << "no giver of this world is near water";
}

// 7 is the shipped world, where some givers stood in the water.
INSTANTIATE_TEST_SUITE_P(QuestPlacement, CourseSeeds, ::testing::Values(uint64_t(1), uint64_t(7), uint64_t(42)));
