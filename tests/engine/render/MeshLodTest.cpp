#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/HeightField.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

struct LodScene {
    Engine eng;
    Camera* camera;
    LodScene() {
        // Quality is shared by the whole process, so it is set here rather than taken from
        // whichever test ran before.
        QualitySettings::SetQualityLevel(2);
        auto* cam = eng.CreateGameObject("Cam");
        camera = cam->AddComponent<Camera>();
    }
};

} // namespace

TEST(MeshLod, AMeshIsDrawnWholeNearAndAsItsStandInBeyondItsDistance) {
    LodScene s;
    MeshPtr mesh = ModelKit::Sphere(1, Color::White(), 16, 10);
    mesh->lodMesh = ModelKit::Sphere(1, Color::White(), 6, 4);
    mesh->lodDistance = 40;
    auto* go = ModelKit::Spawn(s.eng, "Ball", mesh, {0, 0, 10});
    auto* r = go->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->MeshFor(*s.camera), mesh.get());
    // 40 + 10 = 50 is past the switching distance, where the first position, 10, was well within
    // it.
    go->transform().SetPosition({0, 0, mesh->lodDistance + 10});
    EXPECT_EQ(r->MeshFor(*s.camera), mesh->lodMesh.get());
}

TEST(MeshLod, AFarTerrainChunkKeepsEveryVertexOfItsBorderSoNeighboursMeetWithoutCracks) {
    HeightFieldSettings hs;
    hs.resolution = 33;
    hs.size = 64;
    hs.seed = 3;
    HeightField field = HeightField::Generate(hs);
    auto chunks = ModelKit::TerrainChunks(field, -2, 2);
    for (auto& chunk : chunks) {
        ASSERT_TRUE(chunk->lodMesh);
        EXPECT_LT(chunk->lodMesh->indices.size() * 2, chunk->indices.size());
        const Bounds& b = chunk->bounds();
        auto onBorder = [&](const Vec3& p) {
            return std::abs(p.x - b.min().x) < 1e-4f || std::abs(p.x - b.max().x) < 1e-4f ||
                   std::abs(p.z - b.min().z) < 1e-4f || std::abs(p.z - b.max().z) < 1e-4f;
        };
        std::set<std::array<float, 3>> full, far;
        for (auto& p : chunk->positions)
            if (onBorder(p)) full.insert({p.x, p.y, p.z});
        for (auto& p : chunk->lodMesh->positions)
            if (onBorder(p)) far.insert({p.x, p.y, p.z});
        EXPECT_EQ(full, far);
    }
}
