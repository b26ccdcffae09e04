/*
 * Runs the follow camera in a small physics scene, with a deer as target and stick input set by
 * hand, and checks where the lens ends up. Yaw tests drive the axes and read the angle. Obstacle
 * tests put walls, tree crowns or sloping land between lens and deer and then measure distances
 * and heights. The masks given to the camera decide what it reacts to: solid layers, canopy and,
 * where a test sets it, the land that may hide the legs. Most placement checks call Snap or let
 * time pass first, so that a settled position is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/AnimalInput.h"
#include "game/core/Controls.h"
#include "game/core/FollowCamera.h"
#include "game/core/Layers.h"
#include "game/scenes/TerrainBuilder.h"

using namespace Fernwick::Game;
using engine::Input;
using engine::Vec3;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Shared scene for these tests: a ground whose top lies at y = 0, a bare deer object with input
// but no body of its own, and the camera wired to both. The deer moves or turns only when a test
// does it by hand, so a change in the view comes from the camera.
struct Camera : ::testing::Test {
    engine::Engine eng;
    engine::GameObject* deer = nullptr;
    AnimalInput* input = nullptr;
    FollowCamera* cam = nullptr;
    void SetUp() override {
        Controls::DefineBindings();
        auto* ground = eng.CreateGameObject("Ground");
        ground->SetLayer(Layers::Ground);
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
        deer = eng.CreateGameObject("Deer");
        input = deer->AddComponent<AnimalInput>();
        cam = eng.CreateGameObject("Camera")->AddComponent<FollowCamera>();
        cam->target = &deer->transform();
        cam->input = input;
        cam->blockMask = Layers::GroundMask | Layers::ObstacleMask;
        cam->canopyMask = Layers::CanopyMask;
        // One frame runs before the test body, so the test starts from a camera that has already
        // been stepped.
        eng.Step(kDt);
    }
    // Axis values are kept by the static Input and not by this engine, so a stick left pushed
    // would carry over into the next test.
    void TearDown() override { Input::ReleaseAll(); }
    // The half added before the cast rounds to the nearest frame. 0.3 s is 18 frames, and a
    // quotient that came out a hair below 18 would otherwise be cut to 17.
    void Seconds(float s) { eng.StepFrames(int(s / kDt + 0.5f), kDt); }
    void Face(float yaw) { deer->transform().SetRotation(engine::math::Euler(0, yaw, 0)); }
    // A tree's crown as the world builds it: a trigger sphere on the canopy layer.
    engine::GameObject* Crown(const Vec3& centre, float radius) {
        auto* crown = eng.CreateGameObject("Canopy");
        crown->SetLayer(Layers::Canopy);
        crown->transform().SetPosition(centre);
        auto* sphere = crown->AddComponent<engine::SphereCollider>();
        sphere->SetTrigger(true);
        sphere->SetRadius(radius);
        return crown;
    }
};
} // namespace

TEST_F(Camera, StaysPutWhileTheDeerTurnsWithoutGoingForwardAndSwingsBackWhenItDoes) {
    EXPECT_NEAR(cam->Yaw(), 0, 1e-3);
    Face(90);
    Input::SetVirtualAxis("Horizontal", 1);  // sideways: the deer turns, the camera does not
    Seconds(2);
    EXPECT_NEAR(cam->Yaw(), 0, 1e-3);
    Input::SetVirtualAxis("Horizontal", 0);
    Input::SetVirtualAxis("Vertical", -1);  // backward: no swing either
    Seconds(2);
    EXPECT_NEAR(cam->Yaw(), 0, 1e-3);
    Input::SetVirtualAxis("Vertical", 1);
    // Two readings are needed: after 0.3 s the yaw must have left 0 but still be well short of the
    // deer's 90, which rules out a jump. Six seconds later it must have arrived.
    Seconds(0.3f);
    EXPECT_GT(cam->Yaw(), 5.0f) << "going forward swings it behind the deer";
    EXPECT_LT(cam->Yaw(), 60.0f) << "gently";
    Seconds(6);
    EXPECT_NEAR(cam->Yaw(), 90, 3);
}

TEST_F(Camera, TheRightStickTurnsItAndTheTurnHoldsOverForwardRecentring) {
    Input::SetVirtualAxis(Controls::LOOK_X, 1);
    Input::SetVirtualAxis("Vertical", 1);
    Seconds(0.5f);
    EXPECT_GT(cam->Yaw(), 50.0f);
    // A camera with positive yaw looks towards +x, so it has to stand on the -x side of its
    // target. This checks the position as well as the reported angle.
    const Vec3 toCam = cam->transform().position() - deer->transform().position();
    EXPECT_LT(toCam.x, -1.0f) << "the camera went round to the deer's left";
}

TEST_F(Camera, KeepsOutOfATreeCrownBetweenItAndTheDeer) {
    // The sphere spans z = -7 to -3, across the line from the deer at the origin to a camera
    // behind it.
    Crown({0, 3, -5}, 2);
    cam->Snap();
    Seconds(0.2f);
    const Vec3 p = cam->transform().position();
    EXPECT_GT(glm::length(p - Vec3(0, 3, -5)), 2.0f) << "outside the crown";
    EXPECT_GT(p.y, 0.5f) << "above the ground";
}

// A settled camera behind a still deer reuses its placement; what then appears, moves or grows
// on its layers must still move it in, and the same thing on a layer it ignores must not.
TEST_F(Camera, BehindAStillDeerItStillMeetsAWallThatAppearsMovesOrGrows) {
    // The camera has to come to rest first, because the later checks compare with this position
    // exactly and a remaining drift would fail them.
    Seconds(3);
    const Vec3 settled = cam->transform().position();
    auto* wall = eng.CreateGameObject("Wall");
    // This layer is in neither blockMask nor canopyMask, so the wall must have no effect until its
    // layer changes.
    wall->SetLayer(Layers::Animal);
    wall->transform().SetPosition({0, 2, -40});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({6, 6, 0.5f});
    Seconds(0.5f);
    EXPECT_EQ(cam->transform().position(), settled) << "far off and on a layer the camera ignores";
    wall->SetLayer(Layers::Obstacle);
    Seconds(0.5f);
    EXPECT_EQ(cam->transform().position(), settled) << "on its layer but not in the way yet";
    // The near face is now at z = -3.75. Growing the box to a depth of 3 brings that face to -2.5
    // while its centre stays put, so the camera has to notice a change of size without a change of
    // position.
    wall->transform().SetPosition({0, 2, -4});
    Seconds(1);
    const Vec3 moved = cam->transform().position();
    EXPECT_GT(moved.z, settled.z + 1) << "in front of the wall that moved between";
    box->SetSize({6, 6, 3});
    Seconds(1);
    EXPECT_GT(cam->transform().position().z, moved.z + 0.5f) << "in front of the wall that grew";
}

TEST_F(Camera, KeepsOutOfALowCrownTheDeerStandsUnder) {
    // The look point and the usual lens position are both inside the leaves: no cast from
    // inside reports the crown, so only a check of where the lens ends up can keep it out.
    for (const Vec3 centre : {Vec3(0, 3.2f, -3), Vec3(0, 3.5f, -6)}) {
        SCOPED_TRACE(centre.z);
        engine::GameObject* crown = Crown(centre, 3.2f);
        cam->Snap();
        Seconds(0.2f);
        const Vec3 p = cam->transform().position();
        EXPECT_GT(glm::length(p - centre), 3.2f) << "outside the crown";
        EXPECT_GT(p.y, 0.5f) << "above the ground";
        // The crown is removed and a frame run, so the second crown is tested alone.
        eng.Destroy(crown);
        eng.Step(kDt);
    }
}

namespace {
// The deer stands in a river bed; behind it the land climbs `rise` metres above its feet
// over a bank that starts `bankAt` metres back.
struct Bank {
    float rise;
    float bankAt;
    float pitch;
    bool roomBehind;  // a bank low enough to look over from the usual distance
};

struct CameraOverABank : Camera, ::testing::WithParamInterface<Bank> {
    void Build(const Bank& bank) {
        // The flat ground at y = 0 would cover the river bed at y = -1, so it is switched off
        // before the terrain replaces it.
        eng.Find("Ground")->SetActive(false);
        TerrainSpec spec;
        spec.samples = 41;
        spec.spacing = 1;
        spec.origin = {-20, 0, -30};
        spec.height = [bank](float, float z) {
            // t goes from 0 at the foot of the bank to 1 at 1.5 m further back. For a rise of 2.2
            // starting at 2.5, z = -3.25 gives t = 0.5 and a height of 0.1, and from z = -4 on the
            // land stays at 1.2.
            float t = std::clamp((-z - bank.bankAt) / 1.5f, 0.0f, 1.0f);
            return -1.0f + t * bank.rise;
        };
        BuildTerrain(eng, SampleTerrain(spec));
        deer->transform().SetPosition({0, -1.0f, 0});
        cam->sightMask = Layers::GroundMask;
        cam->pitch = bank.pitch;
        eng.Step(kDt);
        cam->Snap();
        Seconds(0.5f);
    }
    // Casts from the deer's leg height to the lens and reports whether no land lies between. The
    // ray is only as long as that gap, so land behind the lens does not count.
    bool LegsInSight() const {
        Vec3 low = deer->transform().position() + Vec3(0, cam->sightHeight, 0);
        Vec3 d = cam->transform().position() - low;
        engine::RaycastHit hit;
        return !engine::Physics::Raycast(low, glm::normalize(d), hit, glm::length(d), Layers::GroundMask,
                                         engine::QueryTriggerInteraction::Ignore);
    }
};
} // namespace

TEST_P(CameraOverABank, KeepsTheDeersLegsInSightAndStaysAboveTheLand) {
    Build(GetParam());
    EXPECT_TRUE(LegsInSight()) << "camera at " << cam->transform().position().y;
    const Vec3 p = cam->transform().position();
    engine::RaycastHit hit;
    // The ray starts 30 m above the lens, so it finds the surface even if the lens has sunk below
    // it, and the height check can then fail properly.
    ASSERT_TRUE(engine::Physics::Raycast(p + Vec3(0, 30, 0), Vec3(0, -1, 0), hit, 60, Layers::GroundMask));
    EXPECT_GT(p.y, hit.point.y + 0.3f);
    const float away = glm::length(p - deer->transform().position());
    EXPECT_LT(away, 12.0f) << "it does not fly off to see over";
    // The steepest bank rises 6 m only 1.5 m behind the deer. There the camera may come in close,
    // so only the upper limit on distance applies.
    if (GetParam().roomBehind) EXPECT_GT(away, 0.8f * cam->distance) << "over the bank, not pushed against the deer";
}

INSTANTIATE_TEST_SUITE_P(Banks, CameraOverABank,
                         ::testing::Values(Bank{2.2f, 2.5f, 15, true}, Bank{1.6f, 4.0f, 5, true},
                                           Bank{3.0f, 3.0f, 30, true}, Bank{6.0f, 1.5f, 15, false}));

TEST_F(Camera, OnOpenGroundKeepsItsUsualHeightWhenLookingAfterTheLegs) {
    cam->sightMask = Layers::GroundMask;
    cam->Snap();
    Seconds(0.5f);
    // The deer stands at y = 0, so this is the plain orbit height: the look point plus the
    // vertical part of the camera's distance. Setting sightMask must not lift the lens when
    // nothing hides the legs.
    const float expected = cam->lookHeight + std::sin(cam->pitch * engine::math::kDeg2Rad) * cam->distance;
    EXPECT_NEAR(cam->transform().position().y, expected, 0.05f);
}
