#include <gtest/gtest.h>

#include <algorithm>

#include "game/scenes/GroundSurface.h"
#include "game/scenes/PathRibbon.h"
#include "game/world/WorldLayout.h"

namespace {

using Fernwick::Game::GroundSurface;
using Fernwick::Game::PathRibbons;
using Fernwick::Game::WorldLayout;

constexpr float kWater = WorldLayout::kWaterLevel;

class PathRibbonOnWorld : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PathRibbonOnWorld, EveryVertexLiesJustAboveDryGroundAndNoFaceDipsUnderIt) {
    WorldLayout layout(GetParam());
    GroundSurface ground = GroundSurface::OfWorld(layout);
    auto meshes = PathRibbons(layout.Paths(), ground, kWater);
    ASSERT_GE(meshes.size(), layout.Paths().size());
    for (const auto& mesh : meshes) {
        ASSERT_FALSE(mesh->positions.empty());
        for (const engine::Vec3& p : mesh->positions) {
            float land = ground.HeightAt(p.x, p.z);
            ASSERT_GT(land, kWater) << "vertex under water at " << p.x << ", " << p.z;
            ASSERT_GT(p.y - land, 0.0f) << "at " << p.x << ", " << p.z;
            ASSERT_LT(p.y - land, 0.12f) << "at " << p.x << ", " << p.z;
        }
        // Between the vertices too: the strip must not cut into a ridge of the land.
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            engine::Vec3 c = (mesh->positions[mesh->indices[i]] + mesh->positions[mesh->indices[i + 1]] +
                              mesh->positions[mesh->indices[i + 2]]) / 3.0f;
            ASSERT_GT(c.y - ground.HeightAt(c.x, c.z), 0.0f) << "face under the ground at " << c.x << ", " << c.z;
        }
    }
}

TEST_P(PathRibbonOnWorld, APathThatMeetsWaterStopsAtItsEdgeAndGoesOnFromTheFarShore) {
    WorldLayout layout(GetParam());
    GroundSurface ground = GroundSurface::OfWorld(layout);
    auto meshes = PathRibbons(layout.Paths(), ground, kWater);
    // Every end of a stretch is either a path's own end or a shore: there the land under the
    // strip comes down to within a few centimetres of the water.
    auto nearPathEnd = [&](const engine::Vec3& p) {
        for (const auto& path : layout.Paths())
            for (const engine::Vec2& end : {path.front(), path.back()})
                if (glm::length(engine::Vec2(p.x, p.z) - end) < 2.0f) return true;
        return false;
    };
    int shores = 0;
    for (const auto& mesh : meshes)
        for (size_t at : {size_t(0), mesh->positions.size() - 1}) {
            const engine::Vec3& p = mesh->positions[at];
            if (nearPathEnd(p)) continue;
            float lowest = 1e9f;
            for (const engine::Vec3& q : mesh->positions)
                if (glm::length(q - p) < 3.0f) lowest = std::min(lowest, ground.HeightAt(q.x, q.z));
            EXPECT_LT(lowest - kWater, 0.25f) << "a stretch ends on dry land at " << p.x << ", " << p.z;
            ++shores;
        }
    // The lake path reaches the shore on every seed.
    EXPECT_GT(shores, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PathRibbonOnWorld, ::testing::Values(1u, 7u, 23u));

} // namespace
