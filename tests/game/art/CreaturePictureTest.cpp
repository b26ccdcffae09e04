#include <gtest/gtest.h>


#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/art/Antlers.h"
#include "game/art/CreatureBuilder.h"
#include "tests/support/OffscreenShots.h"

using namespace engine;
using namespace Fernwick::Art;

namespace {

using OffscreenShots::Shot;

// A lit deer on lit ground, turned by `yaw`, its antlers drawn within its body or (as they
// were drawn before) by themselves in their own antler material.
Shot ShootDeer(bool antlersInBody, float yaw) {
    Shot out;
    Engine eng;
    RenderSystem& rs = RenderSystem::Of(eng);
    if (!rs.CreateWindow(OffscreenShots::HiddenWindow(160, 120))) return out;
    auto* cam = eng.CreateGameObject("Cam");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({1.2f, 1.6f, -2.4f});
    cam->transform().LookAt({0, 1.2f, 0.2f});
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
    eng.CreateGameObject("Sun")->AddComponent<Light>()->transform().SetRotation(math::Euler(50, 30, 0));
    rs.settings().fog = false;
    ModelKit::Spawn(eng, "Ground", ModelKit::Cube(1), {0, -0.5f, 0})->transform().SetLocalScale({10, 1, 10});
    GameObject* deer = CreatureBuilder::Build(eng, CreatureKind::Deer, "Deer");
    deer->transform().SetRotation(math::Euler(0, yaw, 0));
    if (!antlersInBody)
        for (auto* r : deer->GetComponentsInChildren<MeshRenderer>(true))
            if (r->gameObject().name().starts_with("Antlers"))
                r->SetSharedMaterial(Antlers::Material(r->gameObject().name(), CreatureBuilder::ShapeOf(CreatureKind::Deer).skin.antler));
    OffscreenShots::Shoot(eng, rs, out);
    return out;
}

} // namespace

TEST(CreaturePicture, AntlersDrawnWithinTheBodyLookAsTheirOwnDrawsDidWithTwoDrawsFewer) {
    for (float yaw : {0.0f, 140.0f}) {
        Shot within = ShootDeer(true, yaw);
        if (within.pixels.empty()) GTEST_SKIP() << "no OpenGL 3.3 context could be created here";
        Shot apart = ShootDeer(false, yaw);
        ASSERT_EQ(within.pixels.size(), apart.pixels.size());
        // One draw fewer in the main pass and one among the shadow casters.
        EXPECT_EQ(within.drawCalls + 2, apart.drawCalls) << "yaw " << yaw;
        // Thin antler edges may fall a pixel either way: the vertices are moved on the CPU now.
        EXPECT_LE(OffscreenShots::Compare(within, apart).differing, int(within.pixels.size() / 4 / 200)) << "yaw " << yaw;
    }
}
