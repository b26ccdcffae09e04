#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/HeightField.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RigPoser.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/GroundFixtures.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const std::vector<uint8_t>& px, int w, int x, int y) {
    const uint8_t* p = &px[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
}

using OffscreenShots::HiddenWindow;

// A window of the given size, or a skip when this machine has no GL at all.
#define REQUIRE_WINDOW(rs, w, h)                                                                                 \
    do {                                                                                                         \
        if (!(rs).CreateWindow(HiddenWindow(w, h))) GTEST_SKIP() << "no OpenGL 3.3 context could be created here"; \
    } while (0)

struct TwoBoxes {
    Engine eng;
    RenderSystem& rs = RenderSystem::Of(eng);
    Camera* camera = nullptr;
    GameObject* red = nullptr;
    GameObject* green = nullptr;

    void Build() {
        auto* cam = eng.CreateGameObject("Cam");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -6});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        auto* sun = eng.CreateGameObject("Sun");
        sun->transform().SetRotation(math::Euler(50, 30, 0));
        sun->AddComponent<Light>();
        rs.settings().fog = false;
        auto unlit = [](Color c) { return Material::Create(ShaderKind::Unlit, c); };
        red = ModelKit::Spawn(eng, "Red", ModelKit::Cube(1.5f), {-2, 0, 0}, unlit(Color::Red()));
        green = ModelKit::Spawn(eng, "Green", ModelKit::Cube(1.5f), {2, 0, 0}, unlit(Color::Green()));
        eng.Step(1 / 60.f);
    }
};

} // namespace

TEST(OffscreenRender, BoxesShowTheirColoursWhereTheCameraProjectsThem) {
    TwoBoxes s;
    REQUIRE_WINDOW(s.rs, 320, 240);
    s.Build();
    s.rs.Present();
    int w = 0, h = 0;
    auto px = s.rs.ReadScreen(w, h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    if (const char* out = std::getenv("FERNWICK_SHOT_DIR")) s.rs.SaveScreenshot(std::string(out) + "/two_boxes.png");

    Vec3 r = s.camera->WorldToScreenPoint(s.red->transform().position());
    Vec3 g = s.camera->WorldToScreenPoint(s.green->transform().position());
    ASSERT_LT(r.x, g.x) << "+X must be to the right on screen";
    Rgb pr = At(px, w, int(r.x), int(r.y)), pg = At(px, w, int(g.x), int(g.y)), bg = At(px, w, 5, h - 5);
    EXPECT_GT(pr.r, 200);
    EXPECT_LT(pr.g + pr.b, 60);
    EXPECT_GT(pg.g, 200);
    EXPECT_LT(pg.r + pg.b, 60);
    EXPECT_GT(bg.b, 200);
    EXPECT_LT(bg.r + bg.g, 60);
}

// A one-bone rig with a body to draw, walking on its own clock.
static RigPoser* Walker(Engine& eng, const char* name, const Vec3& at) {
    GameObject* root = eng.CreateGameObject(name);
    root->transform().SetPosition(at);
    GameObject* leg = eng.CreateGameObject("Leg", &root->transform());
    auto* body = eng.CreateGameObject("Body", &root->transform())->AddComponent<SkinnedMeshRenderer>();
    body->SetSharedMesh(ModelKit::Cube(1));
    body->sharedMaterials = {Material::Create(ShaderKind::Unlit, Color::White())};
    auto* poser = root->AddComponent<RigPoser>();
    poser->limbs[0] = leg;
    poser->manual.state = "Walk";
    poser->CaptureRest();
    return poser;
}

TEST(OffscreenRender, ARigIsPosedForTheFrameItIsFirstDrawnAndNotWhileOutOfView) {
    Engine eng;
    RenderSystem& rs = RenderSystem::Of(eng);
    REQUIRE_WINDOW(rs, 160, 120);
    auto* cam = eng.CreateGameObject("Cam");
    cam->transform().SetPosition({0, 0, -6});
    cam->AddComponent<Camera>();
    RigPoser* inView = Walker(eng, "InView", {0, 0, 0});
    RigPoser* behind = Walker(eng, "Behind", {0, 0, -30});
    Transform& shownLeg = inView->limbs[0]->transform();
    Transform& hiddenLeg = behind->limbs[0]->transform();
    eng.Step(1 / 60.f);
    // Nothing was seen before this frame: both poses are owed.
    EXPECT_TRUE(inView->poseOwed());
    EXPECT_TRUE(behind->poseOwed());
    EXPECT_EQ(shownLeg.localRotation(), Quat(1, 0, 0, 0));
    rs.Present();
    EXPECT_FALSE(inView->poseOwed()) << "drawing the body paid its rig's pose";
    EXPECT_GT(math::Angle(shownLeg.localRotation(), Quat(1, 0, 0, 0)), 1.0f);
    EXPECT_TRUE(behind->poseOwed());
    for (int i = 0; i < 3; ++i) {
        eng.Step(1 / 60.f);
        EXPECT_FALSE(inView->poseOwed()) << "seen last frame: posed in LateUpdate";
        EXPECT_TRUE(behind->poseOwed());
        rs.Present();
    }
    EXPECT_EQ(hiddenLeg.localRotation(), Quat(1, 0, 0, 0)) << "a rig out of view is never posed";
}

TEST(OffscreenRender, LitSceneWithSkyIsNotBlankAndLitFacesDiffer) {
    TwoBoxes s;
    REQUIRE_WINDOW(s.rs, 320, 240);
    s.Build();
    s.camera->clearFlags = CameraClearFlags::Skybox;
    s.red->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1}));
    s.red->transform().SetRotation(math::Euler(0, 45, 0));
    s.red->transform().SetPosition({0, 0, 0});
    s.eng.Step(1 / 60.f);
    s.rs.Present();
    int w = 0, h = 0;
    auto px = s.rs.ReadScreen(w, h);
    ASSERT_FALSE(px.empty());
    // Two faces of the turned box get different light from the sun.
    Vec3 c = s.camera->WorldToScreenPoint({0, 0, 0});
    Rgb left = At(px, w, int(c.x) - 12, int(c.y)), right = At(px, w, int(c.x) + 12, int(c.y));
    EXPECT_GT(std::abs(left.r - right.r), 8);
    // Sky above differs from the box and from black.
    Rgb sky = At(px, w, w / 2, h - 3);
    EXPECT_GT(sky.b, 60);
    EXPECT_NE(sky.b, left.b);
}

// A lit, shadowed grove of one mesh: with one shared material every copy is an instance of
// one draw; with a material copy each, every copy is its own draw.
using Grove = OffscreenShots::Shot;

// A camera at `at` over a plain background, the sun, no fog; the caller turns the camera.
Transform& SetUpGroveStage(Engine& eng, RenderSystem& rs, const Vec3& at) {
    auto* cam = eng.CreateGameObject("Cam");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(at);
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
    auto* sun = eng.CreateGameObject("Sun");
    sun->transform().SetRotation(math::Euler(50, 30, 0));
    sun->AddComponent<Light>();
    rs.settings().fog = false;
    return cam->transform();
}

Grove RenderGrove(bool shareMaterial, int seed) {
    Grove out;
    Engine eng;
    RenderSystem& rs = RenderSystem::Of(eng);
    if (!rs.CreateWindow(HiddenWindow(160, 120))) return out;
    SetUpGroveStage(eng, rs, {0, 6, -14}).SetRotation(math::Euler(20, 0, 0));
    auto lit = Material::Create(ShaderKind::Lit, {0.7f, 0.6f, 0.4f, 1});
    ModelKit::Spawn(eng, "Ground", ModelKit::Cube(1), {0, -0.5f, 0}, lit)->transform().SetLocalScale({30, 1, 30});
    MeshPtr cube = ModelKit::Cube(1);
    for (int i = 0; i < 12; ++i) {
        Vec3 at(float((i * 7 + seed * 3) % 11) - 5, 0.5f, float((i * 5 + seed) % 9) - 2);
        auto mat = shareMaterial ? lit : std::make_shared<Material>(*lit);
        auto* go = ModelKit::Spawn(eng, "Box", cube, at, mat);
        go->transform().SetRotation(math::Euler(0, float(i * 37 + seed * 11), 0));
    }
    OffscreenShots::Shoot(eng, rs, out);
    return out;
}

using GroveDiff = OffscreenShots::Diff;
using OffscreenShots::Compare;

TEST(OffscreenRender, InstancedCopiesLookLikeSeparateDrawsWithFewerDraws) {
    for (int seed : {1, 4}) {
        Grove instanced = RenderGrove(true, seed);
        if (instanced.pixels.empty()) GTEST_SKIP() << "no OpenGL 3.3 context could be created here";
        Grove separate = RenderGrove(false, seed);
        ASSERT_EQ(instanced.pixels.size(), separate.pixels.size());
        // Twelve boxes of one mesh: one draw against twelve in the main pass, and the same
        // again among the shadow casters (a gap of eleven alone would mean shadows missed out).
        EXPECT_GE(separate.drawCalls - instanced.drawCalls, 22) << "seed " << seed;
        const int allowed = int(instanced.pixels.size() / 4 / 200);
        GroveDiff diff = Compare(instanced, separate);
        if (diff.differing > allowed) {
            // Once, on a loaded CI machine under the sanitizer build, a fifth of the picture
            // differed and never again in hundreds of runs; say how, then draw both again to
            // tell a driver hiccup from a real fault.
            std::fprintf(stderr,
                         "seed %d: %d pixels differ (left %d right %d lower %d upper %d), brightness %.1f "
                         "instanced vs %.1f separate, %d vs %d draws; drawing both again\n",
                         seed, diff.differing, diff.box[0], diff.box[1], diff.box[2], diff.box[3],
                         diff.brightness[0], diff.brightness[1], instanced.drawCalls, separate.drawCalls);
            instanced = RenderGrove(true, seed);
            separate = RenderGrove(false, seed);
            ASSERT_EQ(instanced.pixels.size(), separate.pixels.size());
            diff = Compare(instanced, separate);
        }
        EXPECT_LE(diff.differing, allowed) << "seed " << seed;
    }
}

// Hilly ground in four chunks with dirt strips laid over it and boxes standing on it, drawn
// chunk by chunk and strip by strip, or merged into one mesh a cell.
Grove RenderGround(bool merge, int seed) {
    Grove out;
    Engine eng;
    RenderSystem& rs = RenderSystem::Of(eng);
    if (!rs.CreateWindow(HiddenWindow(160, 120))) return out;
    SetUpGroveStage(eng, rs, {20, 14, -6}).LookAt({20, 0, 18});
    HeightField field = GroundFixtures::HillsFromCorner(41, 40, 4, uint32_t(seed));
    GameObject* ground = ModelKit::SpawnTerrain(eng, "Ground", field, -100, 2);
    std::vector<MeshRenderer*> strips, boxes;
    for (int k = 0; k < 2; ++k) {
        MeshBuilder b;
        b.color = {0.45f, 0.33f, 0.2f, 1};
        const float z = 12.0f + 9.0f * float(k) + float(seed);
        for (float x = 0; x < 40; x += 0.5f) {
            auto at = [&](float px, float pz) { return Vec3(px, field.HeightAt(px, pz) + 0.05f, pz); };
            b.Quad(at(x, z - 1), at(x, z + 1), at(x + 0.5f, z + 1), at(x + 0.5f, z - 1), {0, 1, 0});
        }
        auto* strip = ModelKit::Spawn(eng, "Strip", b.Build("Strip"), Vec3(0))->GetComponent<MeshRenderer>();
        strip->castShadows = false;
        strips.push_back(strip);
    }
    // Each box its own mesh, as fixed props of one material are: no two draw as instances.
    for (int i = 0; i < 6; ++i) {
        float x = 6.0f + 5.5f * float(i), z = 16.0f + float((i * 7 + seed) % 5);
        MeshPtr box = ModelKit::Box({1.2f + 0.1f * float(i), 2, 1.5f}, {0.8f, 0.75f, 0.7f, 1});
        auto* r = ModelKit::Spawn(eng, "Box", box, {x, field.HeightAt(x, z) + 0.9f, z})->GetComponent<MeshRenderer>();
        r->transform().SetRotation(math::Euler(0, float(i * 29 + seed * 13), 0));
        boxes.push_back(r);
    }
    if (merge) {
        StaticBatch batch(field.origin(), 20, 2);
        for (auto* chunk : ground->GetComponentsInChildren<MeshRenderer>()) batch.AddBase(*chunk);
        for (auto* r : strips) batch.Add(*r);
        for (auto* r : boxes) batch.Add(*r);
        batch.Build(eng, "Merged");
    }
    OffscreenShots::Shoot(eng, rs, out);
    return out;
}

TEST(OffscreenRender, GroundMergedPerChunkLooksLikeItsSeparateDrawsWithFewerDraws) {
    for (int seed : {1, 4}) {
        Grove merged = RenderGround(true, seed);
        if (merged.pixels.empty()) GTEST_SKIP() << "no OpenGL 3.3 context could be created here";
        Grove separate = RenderGround(false, seed);
        ASSERT_EQ(merged.pixels.size(), separate.pixels.size());
        // Separate: a draw per chunk, per strip and per box (and per box among the shadow
        // casters); merged, one per seen cell for the ground and one for the boxes in it.
        EXPECT_LE(merged.drawCalls + 2, separate.drawCalls) << "seed " << seed;
        const int allowed = int(merged.pixels.size() / 4 / 200);
        GroveDiff diff = Compare(merged, separate);
        if (diff.differing > allowed) {
            // Under heavy load the software rasterizer now and then leaves part of a far
            // triangle out of one picture (the instanced grove above has met it too); say
            // where, then draw both again to tell that from a real fault.
            std::fprintf(stderr, "seed %d: %d pixels differ (lower %d upper %d), %d vs %d draws; drawing both again\n",
                         seed, diff.differing, diff.box[2], diff.box[3], merged.drawCalls, separate.drawCalls);
            merged = RenderGround(true, seed);
            separate = RenderGround(false, seed);
            ASSERT_EQ(merged.pixels.size(), separate.pixels.size());
            diff = Compare(merged, separate);
        }
        EXPECT_LE(diff.differing, allowed) << "seed " << seed << ": " << merged.drawCalls << " vs "
                                           << separate.drawCalls << " draws";
    }
}

// Quality is one setting for the whole process: a test that changes it puts it back.
struct QualityLevelFor {
    int saved = QualitySettings::GetQualityLevel();
    explicit QualityLevelFor(int level) { QualitySettings::SetQualityLevel(level); }
    ~QualityLevelFor() { QualitySettings::SetQualityLevel(saved); }
};

// Pixels of row y between the two boxes' colours and the blue background: a box edge drawn
// at the window's pixels has none, one scaled up from fewer pixels blends across it. The
// columns from `fromX` on.
int BlendedPixels(const std::vector<uint8_t>& px, int w, int y, int fromX) {
    int n = 0;
    for (int x = fromX; x < w; ++x) {
        Rgb p = At(px, w, x, y);
        if (std::max(p.r, p.g) > 40 && p.b > 40) ++n;
    }
    return n;
}

TEST(OffscreenRender, ReducedRenderScaleBlendsTheWorldsEdgesButKeepsTheUiAtWindowPixels) {
    const int high = QualitySettings::count() - 1;
    int scaled = -1;
    for (int i = 0; i < QualitySettings::count(); ++i)
        if (QualitySettings::level(i).renderScale < 1) scaled = i;
    ASSERT_GE(scaled, 0) << "some level draws the 3D view at fewer pixels";
    TwoBoxes s;
    REQUIRE_WINDOW(s.rs, 320, 240);
    s.Build();
    // A white bar two pixels wide (a canvas unit is a pixel here) over the background, left
    // of the boxes.
    auto* canvas = s.eng.CreateGameObject("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = {320, 240};
    auto* bar = s.eng.CreateGameObject("Bar", &canvas->transform());
    auto& rt = RectTransform::Of(*bar);
    rt.SetSizeDelta({2, 240});
    rt.SetAnchoredPosition({-149, 0});
    bar->AddComponent<Image>()->SetColor(Color::White());

    // High after the scaled level too: a full-size frame must not show the stale smaller one.
    for (int level : {high, scaled, high}) {
        QualityLevelFor q(level);
        s.eng.Step(1 / 60.f);
        s.rs.Present();
        int w = 0, h = 0;
        auto px = s.rs.ReadScreen(w, h);
        ASSERT_EQ(w, 320) << "level " << level;
        ASSERT_EQ(h, 240);
        Vec3 r = s.camera->WorldToScreenPoint(s.red->transform().position());
        Vec3 g = s.camera->WorldToScreenPoint(s.green->transform().position());
        Rgb pr = At(px, w, int(r.x), int(r.y)), pg = At(px, w, int(g.x), int(g.y));
        EXPECT_GT(pr.r, 200) << "level " << level;
        EXPECT_LT(pr.g + pr.b, 60) << "level " << level;
        EXPECT_GT(pg.g, 200) << "level " << level;
        int blended = 0;
        for (int dy = -6; dy <= 6; ++dy) blended += BlendedPixels(px, w, int(r.y) + dy, 16);
        if (level == scaled)
            EXPECT_GE(blended, 13) << "the boxes' edges come out of a smaller picture";
        else
            EXPECT_EQ(blended, 0) << "level " << level << " draws the view at the window's pixels";
        for (int y : {20, 120, 220}) {
            Rgb in0 = At(px, w, 10, y), in1 = At(px, w, 11, y), out0 = At(px, w, 9, y), out1 = At(px, w, 12, y);
            EXPECT_GT(std::min({in0.r, in0.g, in1.r, in1.g}), 245) << "level " << level << " row " << y;
            EXPECT_LT(std::max({out0.r, out1.r}), 20) << "level " << level << " row " << y;
        }
    }
}

// A box above lit ground, the sun high: the ground under it is darker than the open ground,
// at every level that casts shadows (they filter the shadow map differently).
TEST(OffscreenRender, ShadowFallsUnderABoxAtEveryLevelWithShadows) {
    for (int level = 0; level < QualitySettings::count(); ++level) {
        if (!QualitySettings::level(level).shadows) continue;
        QualityLevelFor q(level);
        Engine eng;
        RenderSystem& rs = RenderSystem::Of(eng);
        REQUIRE_WINDOW(rs, 240, 180);
        auto* cam = eng.CreateGameObject("Cam");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 6, -10});
        cam->transform().LookAt({0, 0, 0});
        auto* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        auto* sun = eng.CreateGameObject("Sun");
        sun->transform().SetRotation(math::Euler(80, 0, 0));
        sun->AddComponent<Light>()->shadows = LightShadows::Soft;
        rs.settings().fog = false;
        auto lit = Material::Create(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1});
        ModelKit::Spawn(eng, "Ground", ModelKit::Cube(1), {0, -0.5f, 0}, lit)->transform().SetLocalScale({20, 1, 20});
        ModelKit::Spawn(eng, "Box", ModelKit::Cube(1), {0, 2, 0}, lit);
        OffscreenShots::Shot shot;
        OffscreenShots::Shoot(eng, rs, shot);
        const auto& px = shot.pixels;
        const int w = shot.width;
        ASSERT_FALSE(px.empty());
        // The sun leans 10 degrees forward: the shadow falls a little beyond the box.
        Vec3 under = camera->WorldToScreenPoint({0, 0, 2 * std::tan(glm::radians(10.0f))});
        Vec3 open = camera->WorldToScreenPoint({3, 0, 0});
        Rgb dark = At(px, w, int(under.x), int(under.y)), bright = At(px, w, int(open.x), int(open.y));
        EXPECT_LT(dark.r + 30, bright.r) << QualitySettings::level(level).name;
    }
}

TEST(OffscreenRender, CameraIntoRenderTextureIsReadBackByReadPixels) {
    TwoBoxes s;
    REQUIRE_WINDOW(s.rs, 64, 64);
    s.Build();
    auto rt = std::make_shared<RenderTexture>(32, 32, 24);
    auto* portrait = s.eng.CreateGameObject("Portrait");
    portrait->transform().SetPosition({-2, 0, -3});
    auto* cam = portrait->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Black();
    cam->targetTexture = rt;
    cam->SetEnabled(false);
    cam->Render();
    RenderTexture::SetActive(rt.get());
    Texture2D tex(32, 32);
    tex.ReadPixels({0, 0, 32, 32}, 0, 0);
    RenderTexture::SetActive(nullptr);
    Color mid = tex.GetPixel(16, 16), corner = tex.GetPixel(0, 31);
    EXPECT_GT(mid.r, 0.8f);
    EXPECT_LT(mid.g, 0.2f);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.1f);
}

TEST(OffscreenRender, OnlyAWindowThatKeepsItsFramesCanBeReadAfterItIsShown) {
    for (bool keep : {false, true}) {
        TwoBoxes s;
        WindowSettings ws = HiddenWindow(160, 120);
        ws.hidden = false;
        ws.keepFrames = keep;
        if (!s.rs.CreateWindow(ws)) GTEST_SKIP() << "no OpenGL 3.3 context could be created here";
        s.Build();
        LogCapture log;
        s.rs.Present();
        int w = 0, h = 0;
        auto px = s.rs.ReadScreen(w, h);
        if (!keep) {
            // Drawn straight into the window: nothing stale or half-drawn is handed out instead.
            EXPECT_TRUE(px.empty());
            EXPECT_EQ(w, 0);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "keepFrames"));
            continue;
        }
        ASSERT_EQ(w, 160);
        Vec3 r = s.camera->WorldToScreenPoint(s.red->transform().position());
        EXPECT_GT(At(px, w, int(r.x), int(r.y)).r, 200);
    }
}

TEST(OffscreenRender, ScreenshotIsWrittenAsPng) {
    TwoBoxes s;
    REQUIRE_WINDOW(s.rs, 96, 64);
    s.Build();
    s.rs.Present();
    test_support::TempDir dir;
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(s.rs.SaveScreenshot(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
}

TEST(Headless, RenderTextureReadsTheClearColourWithoutAWindow) {
    Engine eng;
    auto rt = std::make_shared<RenderTexture>(8, 8, 24);
    auto* cam = eng.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->targetTexture = rt;
    cam->backgroundColor = {0, 1, 0, 1};
    cam->Render();
    RenderTexture::SetActive(rt.get());
    Texture2D tex(8, 8);
    tex.ReadPixels({0, 0, 8, 8}, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(tex.GetPixel(3, 3), Color::Green());
    LogCapture log;
    test_support::TempDir dir;
    EXPECT_FALSE(RenderSystem::Of(eng).SaveScreenshot((dir / "none.png").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no window"));
}
