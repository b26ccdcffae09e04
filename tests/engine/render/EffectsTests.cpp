/*
 * Checks visual effects by stepping the engine at 60 frames a second. The particle tests need no
 * window and look only at the playing state and the particle count. The last test draws text, a
 * sprite and a line into a hidden window and counts coloured pixels where the camera says each
 * should appear; it is skipped where no OpenGL context can be made.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"

using namespace engine;

TEST(ParticleSystem, BurstPlaysForItsDurationThenStopsAndFades) {
    Engine eng;
    auto* ps = eng.CreateGameObject("Fx")->AddComponent<ParticleSystem>();
    ps->duration = 0.5f;
    ps->startLifetime = 0.8f;
    eng.Step(1 / 60.f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    // 41 frames have now passed, about 0.68 s, which is beyond the 0.5 s duration.
    eng.StepFrames(40, 1 / 60.f);
    EXPECT_FALSE(ps->isPlaying());
    // At 71 frames, about 1.18 s, particles from the opening burst have outlived their 0.8 s.
    eng.StepFrames(30, 1 / 60.f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, FrozenTimeFreezesParticles) {
    Engine eng;
    auto* ps = eng.CreateGameObject("Fx")->AddComponent<ParticleSystem>();
    eng.Step(1 / 60.f);
    int n = ps->particleCount();
    Time::SetTimeScale(0);
    // Two seconds of frames, long enough for particles to die if time were running.
    eng.StepFrames(120, 1 / 60.f);
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_TRUE(ps->isPlaying());
    // The time scale is static, so leaving it at 0 would freeze the tests that run afterwards in
    // the same process.
    Time::SetTimeScale(1);
}

TEST(OffscreenRender, TextMeshSpritesAndLinesShowUp) {
    Engine eng;
    auto& rs = RenderSystem::Of(eng);
    WindowSettings ws;
    ws.width = 200;
    ws.height = 120;
    ws.hidden = true;
    ws.vsync = false;
    ws.targetFps = 0;
    if (!rs.CreateWindow(ws)) GTEST_SKIP() << "no OpenGL 3.3 context could be created here";
    auto* cam = eng.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -5});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Black();
    // Fog would blend into the colours and upset the channel limits below.
    rs.settings().fog = false;
    auto* text = eng.CreateGameObject("Popup")->AddComponent<TextMesh>();
    text->text = "HIT";
    text->color = Color::Red();
    text->transform().SetPosition({-1.2f, 0, 0});
    auto* sprite = eng.CreateGameObject("Sprite")->AddComponent<SpriteRenderer>();
    auto tex = std::make_shared<Texture2D>(4, 4, Color::Green());
    sprite->sprite = TextureRegistry::MakeSprite("green", tex);
    sprite->size = {0.8f, 0.8f};
    sprite->transform().SetPosition({1.2f, 0, 0});
    auto* line = eng.CreateGameObject("Line")->AddComponent<LineRenderer>();
    line->SetPosition(0, {-2, 1.2f, 0});
    line->SetPosition(1, {2, 1.2f, 0});
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = line->endColor = {0, 0, 1, 1};
    // The frame has to be stepped and presented before its pixels can be read back.
    eng.Step(1 / 60.f);
    rs.Present();
    int w = 0, h = 0;
    auto px = rs.ReadScreen(w, h);
    ASSERT_FALSE(px.empty());
    // Counts pixels of one colour in a box 25 wide and 17 high around the projected point, 425 at
    // most. Screen y is used as the row without flipping, so both must count from the same edge.
    auto countNear = [&](Vec3 world, int channel) {
        Vec3 s = cam->WorldToScreenPoint(world);
        int n = 0;
        for (int y = int(s.y) - 8; y <= int(s.y) + 8; ++y)
            for (int x = int(s.x) - 12; x <= int(s.x) + 12; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const uint8_t* p = &px[(size_t(y) * w + x) * 4];
                // The wanted channel must be strong and the next one weak, wrapping from blue to
                // red. White has all three strong and is not counted.
                if (p[channel] > 150 && p[(channel + 1) % 3] < 100) ++n;
            }
        return n;
    };
    EXPECT_GT(countNear({-1.2f, 0, 0}, 0), 5) << "no red text pixels";
    EXPECT_GT(countNear({1.2f, 0, 0}, 1), 50) << "no green sprite";
    // Measured at x = 0, midway along the line and away from the text and the sprite.
    EXPECT_GT(countNear({0, 1.2f, 0}, 2), 20) << "no blue line";
}
