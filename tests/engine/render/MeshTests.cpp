/*
 * Checks blend shape deformation and who owns a material. Weights set on a SkinnedMeshRenderer are
 * read back both through BakeMesh and through the mesh it draws. The material tests change a copy
 * and make sure that the original, and other renderers sharing it, keep their values.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {
// The two shapes move different vertices along different axes, Lift raising vertex 1 by 2 and Push
// moving vertex 0 by 1 in x, so each weight can be read on its own.
MeshPtr Triangle() {
    auto m = std::make_shared<Mesh>("tri");
    m->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m->indices = {0, 1, 2};
    m->AddBlendShape("Lift", {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    m->AddBlendShape("Push", {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    m->MarkChanged();
    return m;
}
} // namespace

TEST(SkinnedMeshRenderer, BlendShapeWeightsMoveVerticesInProportion) {
    Engine eng;
    auto* smr = eng.CreateGameObject("M")->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(Triangle());
    Mesh out;
    smr->SetBlendShapeWeight(0, 50);
    smr->BakeMesh(out);
    EXPECT_FLOAT_EQ(out.positions[1].y, 2.0f);  // 1 + 2 × 0.5
    EXPECT_FLOAT_EQ(out.positions[0].x, 0.0f);
    smr->SetBlendShapeWeight(1, 100);
    smr->SetBlendShapeWeight(0, 250);  // clamped to 100
    smr->BakeMesh(out);
    // 1 + 2 × 1 = 3. An unclamped 250 would give 6, and adding to the earlier bake instead of the
    // shared mesh would give 4.
    EXPECT_FLOAT_EQ(out.positions[1].y, 3.0f);
    EXPECT_FLOAT_EQ(out.positions[0].x, 1.0f);
    EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(0), 100.0f);
    // The drawn copy follows the weights too.
    EXPECT_FLOAT_EQ(smr->deformedMesh()->positions[1].y, 3.0f);
    smr->SetBlendShapeWeight(0, 0);
    EXPECT_FLOAT_EQ(smr->deformedMesh()->positions[1].y, 1.0f);
}

TEST(SkinnedMeshRenderer, UnknownBlendShapeIndexIsLoggedAndIgnored) {
    Engine eng;
    auto* smr = eng.CreateGameObject("M")->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(Triangle());
    // The capture has to exist before the call whose warning it should hold. Triangle has only
    // shapes 0 and 1.
    LogCapture log;
    smr->SetBlendShapeWeight(9, 10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no blend shape 9"));
}

TEST(Material, CopyIsASeparateInstance) {
    auto a = Material::Create(ShaderKind::Water, Color::Red());
    a->SetColor("_HorizonColor", Color::Green());
    Material b(*a);
    b.SetColor(Color::White());
    b.SetColor("_HorizonColor", Color::Black());
    EXPECT_EQ(a->color(), Color::Red());
    EXPECT_EQ(a->GetColor("_HorizonColor"), Color::Green());
    EXPECT_EQ(b.shader, ShaderKind::Water);
    EXPECT_NE(a->id(), b.id());
}

TEST(Renderer, MaterialGivesThisRendererItsOwnCopyOnce) {
    Engine eng;
    auto shared = Material::Create();
    auto* r1 = eng.CreateGameObject("A")->AddComponent<MeshRenderer>(ModelKit::Cube(), shared);
    auto* r2 = eng.CreateGameObject("B")->AddComponent<MeshRenderer>(ModelKit::Cube(), shared);
    // The first call swaps in a private copy; later calls must return that same one, or the colour
    // set through it would be lost.
    Material* own = r1->material();
    own->SetColor(Color::Red());
    EXPECT_EQ(r1->material(), own);
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(r2->sharedMaterial(), shared);
}
