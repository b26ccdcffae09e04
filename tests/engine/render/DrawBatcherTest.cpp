/*
 * Checks how collected draws are planned into groups and shadow batches, without a window or
 * graphics device. Each test fills a DrawCollector, hands it to DrawBatcher::Plan with a view, and
 * reads back the groups, the shadow batches and the one instance array both point into by offset.
 * Draws are placed at different z positions, so an instance can be recognised by its matrix alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/DrawBatcher.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Every call makes a separate mesh with its own id, so two triangles of equal shape still count as
// different meshes.
std::shared_ptr<Mesh> Triangle() {
    auto m = std::make_shared<Mesh>("tri");
    m->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->indices = {0, 1, 2};
    return m;
}

// Matrices are stored by column, so the z of the position ends up in model[14], which the tests
// read.
Mat4 At(const Vec3& p) { return glm::translate(Mat4(1), p); }

ViewDesc SunView() {
    ViewDesc v;
    v.hasSun = true;
    v.sunShadows = true;
    v.sunDirection = {0.3f, -1, 0.2f};
    v.quality.shadowDistance = 60;
    v.quality.shadowMapSize = 1024;
    return v;
}

// The distance is set by hand on the item just added and is not worked out from the position, so a
// test that depends on sorting has to pass both. The collector is given addresses, so meshes and
// materials must outlive it.
void Draw(DrawCollector& d, const Mesh& mesh, int subMesh, const Material& mat, const Vec3& at, float distance = 0,
          bool castShadows = true) {
    d.Add(&mesh, subMesh, &mat, At(at), Color::White(), castShadows);
    d.items.back().distance = distance;
}

} // namespace

TEST(DrawBatcher, DrawsShareAGroupOnlyWithTheSameMaterialMeshAndSubMesh) {
    auto a = Triangle(), b = Triangle();
    // Same kind of shader but two objects: groups go by the material itself.
    Material lit(ShaderKind::Lit), other(ShaderKind::Lit);
    DrawCollector d;
    Draw(d, *a, 0, lit, {0, 0, 1});
    Draw(d, *a, 0, lit, {0, 0, 2});
    Draw(d, *a, 1, lit, {0, 0, 3});
    Draw(d, *b, 0, lit, {0, 0, 4});
    Draw(d, *a, 0, other, {0, 0, 5});
    Mesh empty;
    Draw(d, empty, 0, lit, {0, 0, 6});
    DrawBatcher batcher;
    batcher.Plan(ViewDesc{}, d);
    // Four groups: mesh a with lit (two draws), its sub-mesh 1, mesh b, and mesh a with the other
    // material.
    ASSERT_EQ(batcher.groups().size(), 4u) << "the empty mesh is dropped";
    EXPECT_EQ(batcher.groups()[0].instances.size(), 2u);
    // A group's offset must lead to its own first instance in the shared array.
    for (const DrawGroup& g : batcher.groups()) {
        EXPECT_EQ(batcher.instances()[g.offset].model[14], g.instances.front().model[14]);
    }
    // Shadow casters would add instances of their own to this array.
    EXPECT_EQ(batcher.instances().size(), 5u) << "no shadows without a sun";
    EXPECT_TRUE(batcher.shadowBatches().empty());
}

TEST(DrawBatcher, DrawsWhosePackedKeysWouldCollideStayInTheirOwnGroups) {
    // The old key was (material * 1000003) ^ (mesh * 64 + subMesh). Find two draws it merged.
    auto first = Triangle();
    std::vector<std::unique_ptr<Material>> materials;
    uint64_t target = 0;
    bool found = false;
    for (int tries = 0; tries < 1000 && !found; ++tries) {
        materials.push_back(std::make_unique<Material>(ShaderKind::Lit));
        materials.push_back(std::make_unique<Material>(ShaderKind::Unlit));
        uint64_t ma = materials[materials.size() - 2]->id(), mb = materials.back()->id();
        // XOR undoes itself, so this gives the mesh part the second draw needs for its old key to
        // equal the first's. Dividing by 64 yields the mesh id and the remainder, 0 to 63, the
        // sub-mesh.
        target = (ma * 1000003ull) ^ (first->id() * 64) ^ (mb * 1000003ull);
        // The id must lie ahead of the ones already handed out, and near enough to be reached by
        // creating meshes one after another.
        found = target / 64 > first->id() + 1 && target / 64 < first->id() + 200000;
    }
    ASSERT_TRUE(found);
    // Ids cannot be chosen, so meshes are made and dropped until one reaches the wanted id.
    std::shared_ptr<Mesh> second;
    while (!second || second->id() < target / 64) second = Triangle();
    ASSERT_EQ(second->id(), target / 64);
    const Material& ma = *materials[materials.size() - 2];
    const Material& mb = *materials.back();
    // Proves that the old formula really gives both draws one key. Without it the test could pass
    // on draws that never collided.
    ASSERT_EQ((ma.id() * 1000003ull) ^ (first->id() * 64), (mb.id() * 1000003ull) ^ (second->id() * 64 + target % 64));

    DrawCollector d;
    Draw(d, *first, 0, ma, {0, 0, 1});
    Draw(d, *second, int(target % 64), mb, {0, 0, 2});
    DrawBatcher batcher;
    batcher.Plan(ViewDesc{}, d);
    ASSERT_EQ(batcher.groups().size(), 2u);
    EXPECT_EQ(batcher.groups()[0].mesh, first.get());
    EXPECT_EQ(batcher.groups()[0].material, &ma);
    EXPECT_EQ(batcher.groups()[1].mesh, second.get());
    EXPECT_EQ(batcher.groups()[1].material, &mb);
    EXPECT_EQ(batcher.groups()[1].subMesh, int(target % 64));
}

// Opaque surfaces drawn nearest first let the depth test skip hidden pixels, while blended ones
// need what lies behind them drawn already. Added at distances 3, 50, 40 and 5, the groups must
// come out as 5, 50, then 40, 3. Water sorts with the transparent ones.
TEST(DrawBatcher, OpaqueGroupsComeNearestFirstAndTransparentOnesAfterFarthestFirst) {
    auto mesh = Triangle();
    Material farOpaque(ShaderKind::Lit), nearOpaque(ShaderKind::Lit);
    Material nearGlass(ShaderKind::Transparent), farWater(ShaderKind::Water);
    DrawCollector d;
    Draw(d, *mesh, 0, nearGlass, {0, 0, 3}, 3);
    Draw(d, *mesh, 0, farOpaque, {0, 0, 50}, 50);
    Draw(d, *mesh, 0, farWater, {0, 0, 40}, 40);
    Draw(d, *mesh, 0, nearOpaque, {0, 0, 5}, 5);
    DrawBatcher batcher;
    batcher.Plan(ViewDesc{}, d);
    std::vector<const Material*> order;
    for (const DrawGroup& g : batcher.groups()) order.push_back(g.material);
    EXPECT_EQ(order, (std::vector<const Material*>{&nearOpaque, &farOpaque, &farWater, &nearGlass}));
}

// Of five draws only two cast a shadow, one with its full mesh and one with its lodMesh, so each
// batch holds a single instance.
TEST(DrawBatcher, ShadowCastersNearTheCameraAreBatchedAndFarOnesUseTheirStandIn) {
    auto mesh = Triangle();
    mesh->lodMesh = Triangle();
    Material lit(ShaderKind::Lit), glass(ShaderKind::Transparent);
    DrawCollector d;
    Draw(d, *mesh, 0, lit, {0, 0, 10});            // near: full mesh
    Draw(d, *mesh, 0, lit, {0, 0, 40});            // beyond the stand-in distance
    Draw(d, *mesh, 0, lit, {0, 0, 12}, 0, false);  // does not cast
    Draw(d, *mesh, 0, lit, {500, 0, 0});           // outside the shadowed area
    Draw(d, *mesh, 0, glass, {0, 0, 5});           // transparent: no shadow
    DrawBatcher batcher;
    ViewDesc v = SunView();
    batcher.Plan(v, d);
    ASSERT_TRUE(batcher.shadows());
    ASSERT_EQ(batcher.shadowBatches().size(), 2u);
    const ShadowBatch& full = batcher.shadowBatches()[0];
    const ShadowBatch& standIn = batcher.shadowBatches()[1];
    EXPECT_EQ(full.mesh, mesh.get());
    EXPECT_EQ(full.count, 1u);
    EXPECT_EQ(batcher.instances()[full.offset].model[14], 10);
    EXPECT_EQ(standIn.mesh, mesh->lodMesh.get());
    EXPECT_EQ(standIn.count, 1u);
    EXPECT_EQ(batcher.instances()[standIn.offset].model[14], 40);

    // A distance of zero turns shadows off although the sun is still set. The same batcher is used
    // again, so batches from the previous plan must not linger.
    v.quality.shadowDistance = 0;
    batcher.Plan(v, d);
    EXPECT_FALSE(batcher.shadows());
    EXPECT_TRUE(batcher.shadowBatches().empty());
}
