// Pictures of the dressed deer, rendered off screen: each look shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "game/art/CreatureBuilder.h"
#include "game/customization/PlayerCustomization.h"
#include "tests/game/customization/CustomizationTestSupport.h"

using namespace Fernwick;
using Fernwick::Test::CustomizationWorld;
using Fernwick::Test::kDt;
using Menu::Customization::CustomizationData;
using Menu::Customization::PlayerCustomization;

namespace {

// A dressed deer in the sun and a portrait camera on it (from the side, or the front).
struct Studio {
    CustomizationWorld w{false};
    // Members are initialised in the order they are declared, so w has to stay above rs, whose
    // initialiser already reads w.eng.
    engine::RenderSystem& rs = engine::RenderSystem::Of(w.eng);
    PlayerCustomization* dresser = nullptr;
    engine::Camera* camera = nullptr;

    // Gives false when no window can be created, and each test then skips itself. The hidden 64 ×
    // 64 window only supplies the graphics context; the pictures come from the dresser's own
    // texture, so its size does not limit them.
    bool Open() {
        engine::WindowSettings ws;
        ws.width = 64;
        ws.height = 64;
        ws.hidden = true;
        ws.vsync = false;
        ws.targetFps = 0;
        return rs.CreateWindow(ws);
    }
    // Sets the whole scene before the first Step, so the dresser already has its hats, body parts
    // and camera when it starts. The two frames at the end let the start's own portrait finish
    // before a test takes its first Shot.
    void Build(bool side) {
        Game::RegisterHatTemplates(w.eng, true);
        engine::GameObject* sun = w.eng.CreateGameObject("Sun");
        sun->transform().SetRotation(engine::math::Euler(50, -30, 0));
        sun->AddComponent<engine::Light>();
        engine::RenderSettings::SetFog(false);
        engine::GameObject* model = Art::CreatureBuilder::Build(w.eng, Art::CreatureKind::Deer, "Model");
        dresser = model->AddComponent<PlayerCustomization>();
        dresser->FindParts(*model);
        engine::GameObject* cam = w.eng.CreateGameObject("PortraitCamera");
        // The side view looks along the x axis from about 3.4 units away; at 45 degrees it takes
        // in about 2.8 units, the whole body. The front view stands about 1.9 units away with 30
        // degrees, so it takes in about 1 unit, and a hat or antlers fill more pixels.
        cam->transform().SetPosition(side ? engine::Vec3(3.4f, 1.3f, 0.3f) : engine::Vec3(0.4f, 1.8f, 2.6f));
        cam->transform().LookAt(side ? engine::Vec3(0, 1.0f, 0.3f) : engine::Vec3(0, 1.55f, 0.8f));
        camera = cam->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
        camera->fieldOfView = side ? 45 : 30;
        camera->nearClipPlane = 0.1f;
        dresser->cameraAvatar = camera;
        w.eng.Step(kDt);
        w.eng.Step(kDt);
    }
    // The portrait after dressing in the current choices.
    std::vector<uint8_t> Shot(const std::string& name) {
        // The portrait is rendered a frame after dressing, not inside this call, so the pixels may
        // only be read after stepping. The result is returned by value and stays as it was when a
        // later Shot draws again.
        dresser->SetCustomization();
        w.eng.Step(kDt);
        w.eng.Step(kDt);
        if (const char* dir = std::getenv("FERNWICK_SHOT_DIR")) dresser->playerTexture->SavePng(std::string(dir) + "/" + name + ".png");
        return dresser->playerTexture->pixels();
    }
};

// Pixels whose colour moved by more than a clear step in some channel.
int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Reads four bytes a pixel and leaves out the fourth, alpha. The three differences are added
    // up: 20 + 15 + 5 = 40 does not count, 20 + 15 + 6 = 41 does. Pictures of unequal size are
    // compared up to the shorter one, and an empty one gives 0.
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        if (std::abs(int(a[i]) - int(b[i])) + std::abs(int(a[i + 1]) - int(b[i + 1])) +
                std::abs(int(a[i + 2]) - int(b[i + 2])) > 40)
            ++n;
    return n;
}

} // namespace

TEST(LooksRender, TwoSkinsGiveDifferentPicturesOfTheDeer) {
    Data::test::TempDataDir dir;
    Studio s;
    if (!s.Open()) GTEST_SKIP() << "no OpenGL 3.3 context could be created here";
    s.Build(true);
    auto fawn = s.Shot("skin0");
    EXPECT_GT(Changed(fawn, std::vector<uint8_t>(fawn.size(), 0)), 2000) << "the deer is in the picture";
    for (int skin : {1, 3, 7}) {
        s.w.looks().skinCurrentIndex = skin;
        EXPECT_GT(Changed(fawn, s.Shot("skin" + std::to_string(skin))), 1500) << "skin " << skin;
    }
    // The same skin again gives nearly the same picture (shadow edges may flicker).
    s.w.looks().skinCurrentIndex = 0;
    // The bound lies well below the 1500 asked of a different skin, so flicker alone could not
    // pass for a change of skin.
    EXPECT_LT(Changed(fawn, s.Shot("skin0again")), 600);
}

TEST(LooksRender, EachKindOfItemChangesThePicture) {
    struct Case {
        const char* name;
        bool side;
        std::function<void(CustomizationData&)> wear;
        int atLeast;  // changed pixels of 170 × 170
    } cases[] = {
        {"hat", false, [](CustomizationData& d) { d.hatCurrentIndex = 3; }, 150},
        {"antlers", false, [](CustomizationData& d) { d.antlersCurrentIndex = 4; }, 150},
        {"spots", true, [](CustomizationData& d) { d.spotCurrentIndex = 1; }, 100},
        {"stripes", true, [](CustomizationData& d) { d.spotCurrentIndex = 3; }, 100},
        {"magic", true, [](CustomizationData& d) { d.magicCurrentIndex = 3; }, 60},
        {"body", true, [](CustomizationData& d) { d.phenotype.belly = 100; d.phenotype.neck = 100; }, 100},
    };
    // A new world for each case keeps the items of one case out of the next one's first picture.
    for (const auto& c : cases) {
        Data::test::TempDataDir dir;
        Studio s;
        if (!s.Open()) GTEST_SKIP() << "no OpenGL 3.3 context could be created here";
        s.Build(c.side);
        // Both pictures of a case start from antlers 2, so the antlers case compares two sets with
        // each other, not a set with a bare head.
        s.w.looks().antlersCurrentIndex = 2;
        auto plain = s.Shot(std::string(c.name) + "_before");
        c.wear(s.w.looks());
        EXPECT_GT(Changed(plain, s.Shot(c.name)), c.atLeast) << c.name;
    }
}
