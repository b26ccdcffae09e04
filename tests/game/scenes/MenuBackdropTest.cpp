#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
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

    WorldLayout layout(options.seed);
    const Vec3 deer = parts.deer->transform().position();
    EXPECT_GT(layout.HeightAt(deer.x, deer.z), WorldLayout::kWaterLevel) << "not in the water";
    EXPECT_LT(glm::length(Vec3(deer.x, 0, deer.z) - Vec3(layout.HomeEntrance().x, 0, layout.HomeEntrance().z)), 16.0f)
        << "by its house";
    EXPECT_NEAR(deer.y, parts.orbit->ground->HeightAt(deer.x, deer.z), 1e-3f) << "on the drawn ground";

    // Only a corner of the world: a handful of trees, not the whole forest.
    int trees = 0;
    for (auto* trunk : eng.FindObjectsOfType<engine::CapsuleCollider>()) {
        ++trees;
        const Vec3 p = trunk->transform().position();
        EXPECT_TRUE(parts.orbit->ground->Covers(p.x, p.z)) << trunk->gameObject().name();
    }
    EXPECT_GT(trees, 5);
    EXPECT_LT(trees, options.treeCount / 4);

    const float start = parts.orbit->Angle();
    for (int i = 0; i < 240; ++i) {
        eng.Step(1 / 60.0f);
        const Vec3 eye = camera->transform().position();
        ASSERT_GT(eye.y, parts.orbit->ground->HeightAt(eye.x, eye.z) + 0.5f) << "frame " << i;
        const Vec3 toDeer = glm::normalize(deer + Vec3(0, 0.9f, 0) - eye);
        ASSERT_GT(glm::dot(camera->transform().forward(), toDeer), 0.85f) << "the deer stays in view, frame " << i;
    }
    EXPECT_NEAR(std::remainder(parts.orbit->Angle() - start, 360.0f), 4 * parts.orbit->degreesPerSecond, 0.5f)
        << "slowly round";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MenuBackdropOnSeed, ::testing::Values(7u, 3u, 11u));

} // namespace
