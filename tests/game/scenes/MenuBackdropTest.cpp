/*
 * Checks the scene behind the main menu: where the deer is placed, how much of the world is built
 * round it, and how the camera circles it. The seeded test builds the whole backdrop and takes the
 * orbit through one full turn, judging each frame with its own raycasts. The second test leaves
 * the world out and runs the orbit alone against a single wall, to see it move in and out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Layers.h"
#include "game/scenes/GroundSurface.h"
#include "game/scenes/MenuBackdrop.h"
#include "game/scenes/WorldBuilder.h"
#include "game/world/WorldLayout.h"

namespace {

using namespace Fernwick::Game;
using engine::Vec3;

class MenuBackdropOnSeed : public ::testing::TestWithParam<uint32_t> {
protected:
    engine::Engine eng;
};

TEST_P(MenuBackdropOnSeed, TheDeerStandsOnDryLandByItsHomeAndTheCameraCirclesItAboveTheGround) {
    WorldOptions options;
    options.seed = GetParam();
    engine::GameObject* camera = eng.CreateGameObject("Main Camera");
    camera->AddComponent<engine::Camera>();
    MenuBackdropParts parts = BuildMenuBackdrop(eng, *camera, options);
    ASSERT_NE(parts.deer, nullptr);
    ASSERT_NE(parts.orbit, nullptr);
    ASSERT_NE(parts.dresser, nullptr);

    // Built again from the seed alone, so the checks below hold only while equal seeds give equal
    // land.
    WorldLayout layout(options.seed);
    const Vec3 deer = parts.deer->transform().position();
    EXPECT_GT(layout.HeightAt(deer.x, deer.z), WorldLayout::kWaterLevel) << "not in the water";
    EXPECT_LT(glm::length(Vec3(deer.x, 0, deer.z) - Vec3(layout.HomeEntrance().x, 0, layout.HomeEntrance().z)), 16.0f)
        << "by its house";
    EXPECT_NEAR(deer.y, parts.orbit->ground->HeightAt(deer.x, deer.z), 1e-3f) << "on the drawn ground";

    // Only a corner of the world: a handful of trees, not the whole forest.
    int trees = 0;
    // Each capsule collider in the engine is taken for a trunk, so one put on anything else would
    // be counted too.
    for (auto* trunk : eng.FindObjectsOfType<engine::CapsuleCollider>()) {
        ++trees;
        const Vec3 p = trunk->transform().position();
        EXPECT_TRUE(parts.orbit->ground->Covers(p.x, p.z)) << trunk->gameObject().name();
    }
    EXPECT_GT(trees, 5);
    EXPECT_LT(trees, options.treeCount / 4);

    // Once round, past the house and the trees about it.
    const float start = parts.orbit->Angle();
    // 90 degrees a second over 240 frames of 1/60 s is 360 degrees, one whole turn. The angle
    // check after the loop depends on these three numbers staying in step.
    parts.orbit->degreesPerSecond = 90;
    for (int i = 0; i < 240; ++i) {
        eng.Step(1 / 60.0f);
        const Vec3 eye = camera->transform().position();
        ASSERT_GT(eye.y, parts.orbit->ground->HeightAt(eye.x, eye.z) + 0.5f) << "frame " << i;
        const Vec3 toDeer = glm::normalize(deer + Vec3(0, 0.9f, 0) - eye);
        // The dot product is the cosine of the angle off the view's centre: 0.85 allows about 32
        // degrees.
        ASSERT_GT(glm::dot(camera->transform().forward(), toDeer), 0.85f) << "the deer stays in view, frame " << i;
        engine::RaycastHit hit;
        const Vec3 look = deer + Vec3(0, parts.orbit->lookHeight, 0);
        // The ray is as long as the distance to the eye, so things behind the camera do not count.
        ASSERT_FALSE(engine::Physics::Raycast(look, glm::normalize(eye - look), hit, glm::length(eye - look),
                                              Layers::ObstacleMask, engine::QueryTriggerInteraction::Ignore))
            << "no wall or trunk between the camera and the deer, frame " << i << ": " << hit.collider->gameObject().name();
    }
    // The remainder folds the difference into -180 to 180: a turn that ends at 359.8 gives -0.2
    // and passes just as 0.2 does.
    EXPECT_NEAR(std::remainder(parts.orbit->Angle() - start, 360.0f), 0, 0.5f) << "at its own pace, on real time";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MenuBackdropOnSeed, ::testing::Values(7u, 3u, 11u));

} // namespace

namespace {
TEST(MenuOrbitCamera, ComesInFrontOfAWallOnItsCircleAndGoesBackOutPastIt) {
    engine::Engine eng;
    auto* wall = eng.CreateGameObject("Wall");
    wall->SetLayer(Fernwick::Game::Layers::Obstacle);
    wall->transform().SetPosition({0, 1.5f, -5});
    // With the sizes as full extents the wall fills z from -5.25 to -4.75, so the 4.5 checked
    // below lies on its near side.
    wall->AddComponent<engine::BoxCollider>()->SetSize({3, 3, 0.5f});
    auto* orbit = eng.CreateGameObject("Camera")->AddComponent<Fernwick::Game::MenuOrbit>();
    orbit->blockMask = Fernwick::Game::Layers::ObstacleMask;
    orbit->degreesPerSecond = 90;
    eng.Step(1 / 60.0f);
    orbit->SetAngle(90);
    float nearest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        eng.Step(1 / 60.0f);
        const engine::Vec3 eye = orbit->transform().position(), look(0, orbit->lookHeight, 0);
        engine::RaycastHit hit;
        ASSERT_FALSE(engine::Physics::Raycast(look, glm::normalize(eye - look), hit, glm::length(eye - look),
                                              Fernwick::Game::Layers::ObstacleMask))
            << "behind the wall at " << orbit->Angle() << " degrees";
        nearest = std::min(nearest, glm::length(engine::Vec3(eye.x, 0, eye.z)));
    }
    EXPECT_LT(nearest, 4.5f) << "it came in";
    // One full turn ends where it began, at 90 degrees and clear of the wall, so the whole radius
    // is expected again.
    EXPECT_NEAR(glm::length(engine::Vec3(orbit->transform().position().x, 0, orbit->transform().position().z)),
                orbit->radius, 0.3f)
        << "and went back out";
}
} // namespace
