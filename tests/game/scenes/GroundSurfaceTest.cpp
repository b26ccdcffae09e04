#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/HeightField.h"
#include "engine/render/ModelKit.h"
#include "game/core/Layers.h"
#include "game/scenes/GroundSurface.h"
#include "game/scenes/WorldBuilder.h"
#include "game/world/WorldLayout.h"

namespace {

using namespace Fernwick::Game;
using engine::Vec3;

class GroundSurfaceOnSeed : public ::testing::TestWithParam<uint32_t> {};

// Feet stand on the physics height field, the eye sees the terrain mesh, props are set on the
// surface: all three must be the same ground, cell diagonals included.
TEST_P(GroundSurfaceOnSeed, IsTheGroundTheDeerStandsOnAndTheGroundThePlayerSees) {
    WorldLayout layout(GetParam());
    GroundSurface ground = GroundSurface::OfWorld(layout);
    engine::Engine eng;
    BuildWorldTerrain(eng, layout, /*visuals=*/false);
    eng.Step(1 / 60.0f);
    uint32_t n = 1;
    for (int i = 0; i < 400; ++i) {
        float x = (engine::ModelKit::Noise01(GetParam(), n++) - 0.5f) * 600;
        float z = (engine::ModelKit::Noise01(GetParam(), n++) - 0.5f) * 600;
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({x, 100, z}, {0, -1, 0}, hit, 200, Layers::GroundMask));
        ASSERT_NEAR(hit.point.y, ground.HeightAt(x, z), 0.01f) << "at " << x << ", " << z;
    }

    GroundSurface patch = GroundSurface::Patch(layout, 60, -40, 8);
    engine::HeightField field(patch.samples(), patch.spacing() * float(patch.samples() - 1), patch.origin());
    for (int z = 0; z < patch.samples(); ++z)
        for (int x = 0; x < patch.samples(); ++x)
            field.Set(x, z, patch.heights()[size_t(z) * size_t(patch.samples()) + size_t(x)]);
    engine::MeshPtr mesh = engine::ModelKit::Terrain(field);
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        Vec3 c = (mesh->positions[mesh->indices[i]] + mesh->positions[mesh->indices[i + 1]] +
                  mesh->positions[mesh->indices[i + 2]]) / 3.0f;
        ASSERT_NEAR(c.y, patch.HeightAt(c.x, c.z), 0.01f) << "drawn triangle at " << c.x << ", " << c.z;
        ASSERT_NEAR(c.y, ground.HeightAt(c.x, c.z), 0.01f) << "a patch is the world's own ground";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GroundSurfaceOnSeed, ::testing::Values(7u, 2u));

} // namespace

// The world's paths merge into its chunks by a grid made without sampling the land: it must
// be the drawn terrain's own.
TEST(GroundSurface, WorldChunkGridIsTheDrawnTerrainsGrid) {
    const Fernwick::Game::WorldLayout layout(3);
    engine::StaticBatch sampled = Fernwick::Game::GroundSurface::OfWorld(layout).ChunkBatch();
    engine::StaticBatch world = Fernwick::Game::GroundSurface::WorldChunkBatch();
    for (float x = -330; x <= 330; x += 37)
        for (float z = -330; z <= 330; z += 41) EXPECT_EQ(world.CellOf(x, z), sampled.CellOf(x, z)) << x << ", " << z;
    EXPECT_EQ(world.CellOf(-319, -319), 0);
    EXPECT_EQ(world.CellOf(319, 319), 63);
}
