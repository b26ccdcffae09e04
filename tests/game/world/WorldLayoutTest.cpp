// Where the layout puts the things the deer must walk up to: on every seed they stand on
// dry, gently sloping land, however the hills and hollows fell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/Animal.h"
#include "game/world/WorldLayout.h"

using Fernwick::Game::WorldLayout;
using engine::Vec3;

namespace {

struct Spot {
    std::string what;
    Vec3 at;
    float radius;  // the ground around it the deer stands on to reach it
};

std::vector<Spot> SpotsToReach(const WorldLayout& w) {
    std::vector<Spot> spots{{"start", w.PlayerStart(), 4}, {"house", w.HomeEntrance(), 6}};
    int i = 0;
    for (const Vec3& g : w.QuestGiverSpots()) spots.push_back({"giver " + std::to_string(i++), g, 4});
    return spots;
}

// Lowest ground and steepest rise over rings around the spot.
void Survey(const WorldLayout& w, const Spot& s, float& lowest, float& steepest) {
    lowest = w.HeightAt(s.at.x, s.at.z);
    steepest = 0;
    for (float r = 1; r <= s.radius; r += 1)
        for (int k = 0; k < 16; ++k) {
            const float a = float(k) / 16 * 2 * engine::math::kPi;
            const float x = s.at.x + std::cos(a) * r, z = s.at.z + std::sin(a) * r;
            const float h = w.HeightAt(x, z);
            lowest = std::min(lowest, h);
            const float x0 = s.at.x + std::cos(a) * (r - 1), z0 = s.at.z + std::sin(a) * (r - 1);
            steepest = std::max(steepest, std::abs(h - w.HeightAt(x0, z0)));
        }
}

struct LayoutSeeds : ::testing::TestWithParam<uint32_t> {};

} // namespace

TEST_P(LayoutSeeds, GiversTheHouseAndTheStartStandOnDryWalkableLand) {
    const WorldLayout w(GetParam());
    for (const Spot& s : SpotsToReach(w)) {
        float lowest = 0, steepest = 0;
        Survey(w, s, lowest, steepest);
        EXPECT_GT(lowest, WorldLayout::kWaterLevel + 0.5f) << s.what << " at " << s.at.x << "," << s.at.z;
        EXPECT_LT(steepest, 0.6f) << s.what << ": a rise of " << steepest << " m per metre";
        EXPECT_FLOAT_EQ(s.at.y, w.HeightAt(s.at.x, s.at.z)) << s.what << " floats or sinks";
        EXPECT_LT(std::max(std::abs(s.at.x), std::abs(s.at.z)), WorldLayout::kHalf - 20) << s.what;
    }
}

TEST_P(LayoutSeeds, GiversStayApartAndTheSameSeedGivesTheSameSpots) {
    const WorldLayout w(GetParam());
    const std::vector<Vec3> spots = w.QuestGiverSpots();
    ASSERT_EQ(spots.size(), 8u);
    for (size_t i = 0; i < spots.size(); ++i)
        for (size_t j = i + 1; j < spots.size(); ++j)
            EXPECT_GT(engine::math::Distance(spots[i], spots[j]), 40.0f) << "givers " << i << " and " << j;
    const std::vector<Vec3> again = WorldLayout(GetParam()).QuestGiverSpots();
    for (size_t i = 0; i < spots.size(); ++i) EXPECT_EQ(spots[i], again[i]);
}

TEST_P(LayoutSeeds, OnlyTheLakeAndTheStreamBedsAreDeepEnoughToSwim) {
    // The deer swims from 0.9 m of water; a hollow elsewhere is a marsh it wades through, so
    // the start clearing is never an island and no walk turns into a long swim.
    const WorldLayout w(GetParam());
    const float swimDepth = Fernwick::Game::Animal().swimDepth;
    int marsh = 0;
    for (float x = -WorldLayout::kHalf; x <= WorldLayout::kHalf; x += 3)
        for (float z = -WorldLayout::kHalf; z <= WorldLayout::kHalf; z += 3) {
            if (w.InLake(x, z, 40) || w.StreamDistance(x, z) < 14) continue;
            const float depth = w.WaterDepthAt(x, z);
            if (depth > 0) ++marsh;
            ASSERT_LT(depth, swimDepth) << "a pool to swim at " << x << "," << z;
        }
    EXPECT_GT(marsh, 0) << "the hollows still hold water";
}

// Seed 7 is the shipped world; the others are where the first layouts flooded spots.
INSTANTIATE_TEST_SUITE_P(Seeds, LayoutSeeds, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 42u, 1234u));
