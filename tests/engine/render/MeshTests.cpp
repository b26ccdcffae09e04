#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/CreatureBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {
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
    LogCapture log;
    smr->SetBlendShapeWeight(9, 10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no blend shape 9"));
}

TEST(SkinnedMeshRenderer, DeerBodyShapesAndBonesMoveTheDrawnBody) {
    Engine eng;
    GameObject* deer = CreatureBuilder::Build(eng, CreatureKind::Deer, "Deer");
    auto* smr = deer->transform().Find("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(smr, nullptr);
    ASSERT_EQ(smr->sharedMesh()->blendShapeCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(smr->sharedMesh()->blendShapes[i].name, CreatureBuilder::BlendShapeNames()[i]);
        Mesh rest, shaped;
        smr->SetBlendShapeWeight(i, 0);
        smr->BakeMesh(rest);
        smr->SetBlendShapeWeight(i, 100);
        smr->BakeMesh(shaped);
        float moved = 0;
        for (size_t v = 0; v < rest.positions.size(); ++v) moved = std::max(moved, math::Distance(rest.positions[v], shaped.positions[v]));
        EXPECT_GT(moved, 0.005f) << "shape " << i << " moves nothing";
        smr->SetBlendShapeWeight(i, 0);
    }
    // Lowering the neck moves the head's vertices, not the hooves.
    Mesh before, after;
    smr->BakeMesh(before);
    deer->transform().Find("CG/Pelvis/Spine/Spine1/Spine2/Neck")->SetLocalRotation(math::Euler(60, 0, 0));
    smr->BakeMesh(after);
    float top = 0, bottom = 0;
    for (size_t v = 0; v < before.positions.size(); ++v) {
        float d = math::Distance(before.positions[v], after.positions[v]);
        if (before.positions[v].y > 1.4f) top = std::max(top, d);
        if (before.positions[v].y < 0.1f) bottom = std::max(bottom, d);
    }
    EXPECT_GT(top, 0.1f);
    EXPECT_LT(bottom, 1e-4f);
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
    Material* own = r1->material();
    own->SetColor(Color::Red());
    EXPECT_EQ(r1->material(), own);
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(r2->sharedMaterial(), shared);
}

TEST(Texture2D, SkinKeepsTheAntlerColourAtPixel32) {
    SkinColors c;
    c.antler = {0.2f, 0.4f, 0.6f, 1};
    auto t = ModelKit::SkinTexture(c);
    ASSERT_GE(t->width(), 33);
    Color p = t->GetPixel(32, 0);
    EXPECT_NEAR(p.r, 0.2f, 0.01f);
    EXPECT_NEAR(p.g, 0.4f, 0.01f);
    EXPECT_NEAR(p.b, 0.6f, 0.01f);
    t->SetPixel(32, 0, Color::Red());
    EXPECT_EQ(t->GetPixel(32, 0), Color::Red());
}
