// Fords: where a path is cut by water shallow enough to wade, stepping stones carry it across.
#include <gtest/gtest.h>

#include <cmath>

#include "game/art/FordStones.h"
#include "game/world/Fords.h"
#include "game/world/WorldLayout.h"

using Fernwick::Game::Ford;
using Fernwick::Game::WorldLayout;

namespace {
bool AtABend(const WorldLayout& w, engine::Vec2 p) {
    for (const auto& path : w.Paths())
        for (size_t i = 1; i + 1 < path.size(); ++i)
            if (glm::length(path[i] - p) < 1e-3f) return true;
    return false;
}
} // namespace

TEST(Fords, EachFordLiesOnAPathThroughShallowWaterAwayFromTheLake) {
    int found = 0;
    for (uint32_t seed : {1u, 2u, 3u, 7u, 11u, 12u}) {
        SCOPED_TRACE(seed);
        WorldLayout w(seed);
        for (const Ford& f : Fernwick::Game::FindFords(w)) {
            ++found;
            EXPECT_GT(glm::length(f.to - f.from), 0.2f) << "a crossing, not a puddle's point";
            EXPECT_LE(f.deepest, Fernwick::Game::kFordDepth);
            for (int i = 0; i <= 20; ++i) {
                const engine::Vec2 p = f.from + (f.to - f.from) * (float(i) / 20);
                EXPECT_LT(w.PathDistance(p.x, p.y), 0.05f) << "on the path's line";
                EXPECT_GT(w.WaterDepthAt(p.x, p.y), 0) << "the path is cut by water here";
                EXPECT_LE(w.WaterDepthAt(p.x, p.y), Fernwick::Game::kFordDepth) << "wadeable";
                EXPECT_FALSE(w.InLake(p.x, p.y));
            }
            // Just past either end the path is dry again, or the crossing turns a bend of the
            // path there and goes on as the next ford: the fords span the whole cut.
            const engine::Vec2 dir = (f.to - f.from) / glm::length(f.to - f.from);
            for (engine::Vec2 end : {f.from, f.to}) {
                const engine::Vec2 out = end + (end == f.from ? -dir : dir) * 0.5f;
                if (w.WaterDepthAt(out.x, out.y) > 0) EXPECT_TRUE(AtABend(w, end)) << out.x << "," << out.y;
            }
        }
    }
    EXPECT_GT(found, 0) << "some seed has a shallow crossing";
}

TEST(Fords, TheStonesSpanTheCrossingFromTheBedToJustAboveTheWater) {
    const engine::Vec2 from{10, 5}, to{14, 8};
    auto bed = [](float, float) { return -0.4f; };
    engine::MeshPtr stones = Fernwick::Art::FordStones(from, to, bed, 0, 3);
    ASSERT_TRUE(stones);
    ASSERT_FALSE(stones->positions.empty());
    engine::Vec3 lo(1e9f), hi(-1e9f);
    for (const engine::Vec3& v : stones->positions) lo = glm::min(lo, v), hi = glm::max(hi, v);
    EXPECT_GT(hi.y, 0.02f) << "the tops are out of the water";
    EXPECT_LT(hi.y, 0.3f);
    EXPECT_LT(lo.y, -0.3f) << "they stand on the bed";
    EXPECT_LT(lo.x, from.x + 0.2f);
    EXPECT_GT(hi.x, to.x - 0.2f);
    EXPECT_LT(lo.z, from.y + 0.2f);
    EXPECT_GT(hi.z, to.y - 0.2f);
}
