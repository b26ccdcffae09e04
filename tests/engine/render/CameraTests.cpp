/*
 * Checks the camera's mapping between world and screen in both directions. A parameterised test
 * sends points to the screen and back for several camera poses, which proves the two functions
 * agree with each other. A second test pins down the actual directions and the centre, since a
 * pair of functions mirrored in the same way would still pass the round trip.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {
struct CameraCase {
    const char* what;
    bool orthographic;
    Vec3 position;
    // Angles in degrees: 90 about X turns the view straight down.
    Vec3 euler;
};

void ExpectNear(const Vec3& a, const Vec3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, ScreenPointGoesBackToTheSameWorldPoint) {
    Engine eng;
    auto* go = eng.CreateGameObject("Cam");
    go->transform().SetPosition(GetParam().position);
    go->transform().SetRotation(math::Euler(GetParam().euler));
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = GetParam().orthographic;
    // The target texture sets the pixel size, so no window is needed.
    cam->targetTexture = std::make_shared<RenderTexture>(640, 360, 24);
    for (Vec3 local : {Vec3(0, 0, 10), Vec3(3, -2, 7), Vec3(-5, 4, 30), Vec3(0.5f, 0.5f, 1)}) {
        Vec3 world = go->transform().TransformPoint(local);
        Vec3 screen = cam->WorldToScreenPoint(world);
        // Screen z is the distance along the camera's forward axis in world units, which equals
        // the local z because the transform has no scale.
        EXPECT_NEAR(screen.z, local.z, 1e-3f) << GetParam().what;
        // The tolerance grows with depth, as rounding errors on screen spread with distance: 0.002
        // at depth 1, 0.06 at depth 30.
        ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f * local.z);
    }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraRoundTrip,
                         ::testing::Values(CameraCase{"perspective at origin", false, {0, 0, 0}, {0, 0, 0}},
                                           CameraCase{"perspective moved and turned", false, {5, 3, -8}, {20, 130, 0}},
                                           CameraCase{"orthographic looking down", true, {0, 150, 0}, {90, 0, 0}}));

TEST(Camera, RightUpAndForwardOfTheCameraLandWhereAPlayerExpects) {
    Engine eng;
    auto* cam = eng.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->targetTexture = std::make_shared<RenderTexture>(200, 100, 24);
    // The camera is at the origin looking along +Z, so a point straight ahead lands in the middle
    // of 200 by 100, at (100, 50).
    Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 50, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({2, 0, 10}).x, 100);  // +X is right
    EXPECT_GT(cam->WorldToScreenPoint({0, 2, 10}).y, 50);   // +Y is up
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0);   // behind has negative depth
    EXPECT_EQ(cam->pixelWidth(), 200);
    EXPECT_EQ(cam->pixelHeight(), 100);
}
