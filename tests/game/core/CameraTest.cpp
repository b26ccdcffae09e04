#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/AnimalInput.h"
#include "game/core/Controls.h"
#include "game/core/FollowCamera.h"
#include "game/core/Layers.h"

using namespace Fernwick::Game;
using engine::Input;
using engine::Vec3;

namespace {
constexpr float kDt = 1.0f / 60.0f;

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
        ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
        deer = eng.CreateGameObject("Deer");
        input = deer->AddComponent<AnimalInput>();
        cam = eng.CreateGameObject("Camera")->AddComponent<FollowCamera>();
        cam->target = &deer->transform();
        cam->input = input;
        cam->blockMask = Layers::GroundMask | Layers::ObstacleMask;
        cam->canopyMask = Layers::CanopyMask;
        eng.Step(kDt);
    }
    void TearDown() override { Input::ReleaseAll(); }
    void Seconds(float s) { eng.StepFrames(int(s / kDt + 0.5f), kDt); }
    void Face(float yaw) { deer->transform().SetRotation(engine::math::Euler(0, yaw, 0)); }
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
    const Vec3 toCam = cam->transform().position() - deer->transform().position();
    EXPECT_LT(toCam.x, -1.0f) << "the camera went round to the deer's left";
}

TEST_F(Camera, KeepsOutOfATreeCrownBetweenItAndTheDeer) {
    auto* crown = eng.CreateGameObject("Canopy");
    crown->SetLayer(Layers::Canopy);
    crown->transform().SetPosition({0, 3, -5});
    auto* sphere = crown->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 2;
    cam->Snap();
    Seconds(0.2f);
    const Vec3 p = cam->transform().position();
    EXPECT_GT(glm::length(p - Vec3(0, 3, -5)), 2.0f) << "outside the crown";
    EXPECT_GT(p.y, 0.5f) << "above the ground";
}
