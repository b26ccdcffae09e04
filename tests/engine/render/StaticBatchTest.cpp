#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/HeightField.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/StaticBatch.h"
#include "tests/engine/render/GroundFixtures.h"
#include "tests/engine/render/MeshChecks.h"

using namespace engine;

namespace {

// A 2×2 grid of 10 m cells from (0, 0), one ground chunk per cell (each with a stand-in).
struct Grid {
    // Declared first and therefore destroyed last, after the batch and the plain pointers in
    // chunks that refer to this engine's objects.
    Engine eng;
    StaticBatch batch{Vec3(0), 10, 2};
    std::vector<MeshRenderer*> chunks;

    explicit Grid(uint32_t seed) {
        HeightField f = GroundFixtures::HillsFromCorner(21, 20, 3, seed);
        GameObject* root = ModelKit::SpawnTerrain(eng, "Ground", f, -100, 2);
        chunks = root->GetComponentsInChildren<MeshRenderer>();
    }
    // Only spawns the piece. The caller adds it to the batch, after any change to its shadows,
    // rotation or mesh.
    MeshRenderer* Spawn(MeshPtr mesh, const Vec3& at, MaterialPtr mat = nullptr) {
        return ModelKit::Spawn(eng, "Piece", std::move(mesh), at, std::move(mat))->GetComponent<MeshRenderer>();
    }
};

// A strip along x across the whole grid, at z, in world coordinates: like a path.
MeshPtr Strip(float z, int quads) {
    // Use an even number of quads: an edge then falls on x = 10, the border between cells, and no
    // triangle spans both. With 8 quads each is 2.5 m long and the fourth ends at 10.
    MeshBuilder b;
    for (int i = 0; i < quads; ++i) {
        float x0 = 20.0f * float(i) / float(quads), x1 = 20.0f * float(i + 1) / float(quads);
        b.Quad({x0, 0.1f, z - 0.5f}, {x0, 0.1f, z + 0.5f}, {x1, 0.1f, z + 0.5f}, {x1, 0.1f, z - 0.5f}, {0, 1, 0});
    }
    return b.Build("Strip");
}

// Indices come three to a triangle, with no sharing between triangles as in a strip.
size_t Triangles(const Mesh& m) { return m.indices.size() / 3; }

} // namespace

TEST(StaticBatch, PiecesSplitIntoTheCellsUnderThemAndDrawWithEachCellsGround) {
    for (uint32_t seed : {1u, 5u}) {
        Grid g(seed);
        ASSERT_EQ(g.chunks.size(), 4u);
        size_t groundTris = 0;
        for (auto* c : g.chunks) {
            groundTris += Triangles(*c->mesh);
            ASSERT_TRUE(g.batch.AddBase(*c));
        }
        // The seeds put the strip at z = 3 and z = 7. It reaches half a metre to either side, so
        // it stays within the first row of cells, 0 to 10.
        MeshRenderer* strip = g.Spawn(Strip(2.0f + float(seed), 8), Vec3(0));
        strip->castShadows = false;  // as the ground: one kind of draw
        ASSERT_TRUE(g.batch.Add(*strip));
        std::vector<GameObject*> cells = g.batch.Build(g.eng, "Merged");
        // The strip crosses the two cells of its row only: those merge, the others stay as built.
        ASSERT_EQ(cells.size(), 2u) << "seed " << seed;
        // Chunks that are still enabled and the merged cells are added up together. A chunk both
        // merged and left on would make the sum too large, a lost one too small.
        size_t drawnTris = 0;
        for (auto* c : g.chunks)
            if (c->enabled()) drawnTris += Triangles(*c->mesh);
        for (GameObject* cell : cells) {
            auto* r = cell->GetComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr);
            MeshChecks::ExpectGoodMesh(*r->mesh, cell->name());
            EXPECT_FALSE(r->castShadows) << "terrain chunks cast none";
            drawnTris += Triangles(*r->mesh);
            // Each half of the strip (4 quads) lies with its own cell's ground.
            EXPECT_EQ(Triangles(*r->mesh), Triangles(*g.chunks[0]->mesh) + 8) << cell->name();
        }
        EXPECT_EQ(drawnTris, groundTris + 16) << "every triangle drawn once";
        // The source is hidden, since its triangles are now drawn by the cells, but its object
        // must survive.
        EXPECT_FALSE(strip->enabled());
        EXPECT_FALSE(strip->gameObject().IsDestroyed());
    }
}

TEST(StaticBatch, MergedCellKeepsTheGroundsStandInsWithThePiecesInEachLevel) {
    Grid g(3);
    for (auto* c : g.chunks) g.batch.AddBase(*c);
    MeshRenderer* strip = g.Spawn(Strip(2, 4), Vec3(0));
    strip->castShadows = false;
    g.batch.Add(*strip);
    std::vector<GameObject*> cells = g.batch.Build(g.eng, "Merged");
    ASSERT_FALSE(cells.empty());
    const Mesh& near = *cells[0]->GetComponent<MeshRenderer>()->mesh;
    const Mesh& chunk = *g.chunks[0]->mesh;
    ASSERT_TRUE(chunk.lodMesh);
    ASSERT_TRUE(near.lodMesh) << "the far ground must still be drawn far away";
    EXPECT_EQ(near.lodDistance, chunk.lodDistance);
    EXPECT_EQ(Triangles(*near.lodMesh), Triangles(*chunk.lodMesh) + 4);
    // Only the presence of a further level is compared: the merged chain must go on where the
    // chunk's does.
    EXPECT_EQ(bool(near.lodMesh->lodMesh), bool(chunk.lodMesh->lodMesh));
}

// Each case spoils a cube after spawning and before Add. Add must refuse it, Build must then have
// nothing to merge, and the renderer must keep its own enabled flag.
TEST(StaticBatch, WhatCannotMergeStaysDrawnOnItsOwn) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(MeshRenderer&);
    };
    const Case cases[] = {
        {"a mesh with a stand-in", [](MeshRenderer& r) {
             // Meshes are held by shared pointers, so a copy is changed and other holders of the
             // original are not affected.
             r.mesh = std::make_shared<Mesh>(*r.mesh);
             r.mesh->lodMesh = ModelKit::Cube(1);
             r.mesh->lodDistance = 10;
         }},
        {"a tinted renderer", [](MeshRenderer& r) { r.tint = Color::Red(); }},
        {"a switched-off renderer", [](MeshRenderer& r) { r.SetEnabled(false); }},
        {"a renderer on an inactive object", [](MeshRenderer& r) { r.gameObject().SetActive(false); }},
        {"no mesh", [](MeshRenderer& r) { r.mesh = nullptr; }},
        {"a mesh with NaN", [](MeshRenderer& r) {
             r.mesh = std::make_shared<Mesh>(*r.mesh);
             r.mesh->positions[0].x = std::numeric_limits<float>::quiet_NaN();
         }},
        {"blend shapes", [](MeshRenderer& r) {
             r.mesh = std::make_shared<Mesh>(*r.mesh);
             r.mesh->AddBlendShape("Puff", std::vector<Vec3>(r.mesh->positions.size(), Vec3(0.1f)));
         }},
    };
    for (const Case& c : cases) {
        Grid g(1);
        MeshRenderer* r = g.Spawn(ModelKit::Cube(1), {5, 0, 5});
        c.spoil(*r);
        EXPECT_FALSE(g.batch.Add(*r)) << c.what;
        EXPECT_TRUE(g.batch.Build(g.eng, "Merged").empty()) << c.what;
        // The one case expected to be off is found by its text, so this string must match the
        // table. Deactivating the object leaves the renderer's own flag on.
        EXPECT_EQ(r->enabled(), std::string(c.what) != "a switched-off renderer") << c.what;
    }
}

TEST(StaticBatch, ShadowCastersStandAtTheMiddleOfWhatTheyDrawAndKeepTheirWorldPlace) {
    Grid g(2);
    // Two boxes in one cell (one turned), one in another; a cell without ground of its own.
    MeshRenderer* a = g.Spawn(ModelKit::Cube(1), {2, 0.5f, 2});
    MeshRenderer* b = g.Spawn(ModelKit::Cube(1), {6, 0.5f, 3});
    b->transform().SetRotation(math::Euler(0, 30, 0));
    MeshRenderer* c = g.Spawn(ModelKit::Cube(1), {15, 0.5f, 15});
    // Taken from the separate renderers before merging, as the reference for the merged result.
    Bounds before[3] = {a->bounds(), b->bounds(), c->bounds()};
    for (auto* r : {a, b, c}) ASSERT_TRUE(g.batch.Add(*r));
    std::vector<GameObject*> cells = g.batch.Build(g.eng, "Props");
    ASSERT_EQ(cells.size(), 2u);
    // The test relies on cells coming back in grid order: a and b lie in cell 0, while c at (15,
    // 15) lies in column 1 of row 1, cell 1 * 2 + 1 = 3.
    auto* first = cells[0]->GetComponent<MeshRenderer>();
    EXPECT_TRUE(first->castShadows);
    Bounds merged = first->bounds();
    Vec3 lo = glm::min(before[0].min(), before[1].min()), hi = glm::max(before[0].max(), before[1].max());
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(merged.min()[k], lo[k], 1e-4f);
        EXPECT_NEAR(merged.max()[k], hi[k], 1e-4f);
        EXPECT_NEAR(cells[0]->transform().position()[k], (lo[k] + hi[k]) / 2, 1e-4f);
    }
    EXPECT_NEAR(math::Distance(cells[1]->GetComponent<MeshRenderer>()->bounds().center, before[2].center), 0, 1e-4f);
}

TEST(StaticBatch, PointsOffTheGridAndABadCellSizeFallIntoEdgeCells) {
    StaticBatch batch(Vec3(0), 10, 3);
    EXPECT_EQ(batch.CellOf(-50, -50), 0);
    // Both coordinates are clamped to the last column and row, giving 2 * 3 + 2 = 8.
    EXPECT_EQ(batch.CellOf(500, 500), 8);
    // Shows the order of cells: x gives column 1 and z gives row 2, so the index is 2 * 3 + 1 = 7.
    EXPECT_EQ(batch.CellOf(15, 25), 7);
    EXPECT_EQ(batch.CellOf(std::numeric_limits<float>::quiet_NaN(), 0), 0);
    StaticBatch zero(Vec3(0), 0, 0);
    EXPECT_EQ(zero.CellOf(5, 5), 0);
    StaticBatch nan(Vec3(0), std::numeric_limits<float>::quiet_NaN(), 2);
    // Which cell a NaN size leads to is left open; the index just must not be negative.
    EXPECT_GE(nan.CellOf(5, 5), 0);
}
