/*
 * Drives a complete player deer through physics frames with simulated input and measures how it
 * walks, sprints, slides, jumps, falls, bites and swims. Results are read from positions, counters
 * and events after a fixed number of frames at 60 per second, so 60 frames stand for one second.
 * Further tests cover movement relative to a camera, the pace of a slanted stick, the sandbox
 * scene and an animal led along a navigation mesh. Input is static and keeps its state between
 * tests, so what a test holds down has to be released at its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"
#include "game/core/AnimalAIControl.h"
#include "game/core/Animal.h"
#include "game/core/AnimalInput.h"
#include "game/core/AttackTrigger.h"
#include "game/core/GameState.h"
#include "game/core/Layers.h"
#include "game/core/Player.h"
#include "game/core/WaterVolume.h"
#include "game/scenes/BiteDummy.h"
#include "game/scenes/DeerSandbox.h"
#include "game/scenes/PlayerDeerBuilder.h"

using namespace Fernwick::Game;
using engine::Vec3;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// A flat ground box with its top at y = 0.
void Ground(engine::Engine& eng, Vec3 size = {200, 1, 200}) {
    auto* g = eng.CreateGameObject("Ground");
    g->SetLayer(Layers::Ground);
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// A flat ground and a deer without stats, already stepped once when the test body starts.
struct Locomotion : ::testing::Test {
    engine::Engine eng;
    PlayerDeerParts deer;
    void SetUp() override {
        Ground(eng);
        deer = BuildPlayerDeer(eng, {0, 0, 0}, 0, /*withStats=*/false);
        // There is no camera here, so the stick is read relative to the deer: pushing forward
        // moves it the way it faces, which lets a test set its course by turning it.
        deer.input->cameraBaseInput = false;
        eng.Step(kDt);
    }
    void TearDown() override { engine::Input::ReleaseAll(); }
};
} // namespace

TEST_F(Locomotion, WalksForwardOnTheGroundAndRunsFasterWhenSprinting) {
    // Sprinting spends energy, so the deer gets a known supply first; the last check expects less
    // than the 20 given here.
    deer.player->SetMaxEnergy(20);
    deer.player->SetEnergy(20);
    engine::Input::SetVirtualAxis("Vertical", 1);
    eng.StepFrames(60, kDt);
    float walked = deer.root->transform().position().z;
    EXPECT_GT(walked, 2.0f);
    EXPECT_NEAR(deer.root->transform().position().y, 0.0f, 0.05f);
    engine::Input::PressButton("Sprint");
    eng.StepFrames(60, kDt);
    // Counts only the second stretch of 60 frames, so it compares with the walk over the same
    // time.
    float sprinted = deer.root->transform().position().z - walked;
    EXPECT_GT(sprinted, walked * 1.5f);
    EXPECT_LT(deer.player->Energy(), 20.0f);
}

TEST_F(Locomotion, AWallMetAtASlantIsSlidAlongAndOneTouchedIsWalkedAwayFrom) {
    // A wall along x at z = 3, the deer heading at it from different angles and sides.
    auto* wall = eng.CreateGameObject("Wall");
    wall->SetLayer(Layers::Obstacle);
    // The box is 1 m deep around z = 3.5, which puts the face the deer meets at z = 3.
    wall->transform().SetPosition({0, 1, 3.5f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({40, 2, 1});
    struct Case {
        float yaw;  // degrees from straight at the wall (+z)
    };
    for (Case c : {Case{30}, Case{45}, Case{-45}, Case{60}}) {
        SCOPED_TRACE(c.yaw);
        deer.root->transform().SetPosition({0, 0, 1.5f});
        deer.root->transform().SetRotation(engine::math::Euler(0, c.yaw, 0));
        engine::Input::SetVirtualAxis("Vertical", 1);
        eng.StepFrames(120, kDt);
        const Vec3 p = deer.root->transform().position();
        // The deer's position is its middle, so it has to stop one body radius before the face;
        // the 5 cm are slack for contact.
        EXPECT_LT(p.z, 3.0f - deer.animal->bodyRadius + 0.05f) << "never into the wall";
        // It started at x = 0, so sideways travel can only come from sliding, and the sign must
        // follow the side it was heading to.
        EXPECT_GT(std::abs(p.x), 1.5f) << "slides along it instead of sticking";
        EXPECT_EQ(p.x > 0, c.yaw > 0) << "the way it was heading";
    }
    // Pressed to the wall, it turns away and walks off.
    deer.root->transform().SetRotation(engine::math::Euler(0, 180, 0));
    // The stick is still held forward from the last case, so the turn alone must send it back
    // towards -z. A deer caught on the wall would stay near this value.
    const float at = deer.root->transform().position().z;
    eng.StepFrames(60, kDt);
    EXPECT_LT(deer.root->transform().position().z, at - 1.0f);
    engine::Input::SetVirtualAxis("Vertical", 0);
}

TEST_F(Locomotion, JumpLeavesTheGroundAndLandsAgain) {
    int jumps = 0;
    deer.animal->OnJump.AddCallback([&] { ++jumps; });
    engine::Input::PressButton("Jump");
    // The button stays down for all ten frames and the jump count must still be one, so it is the
    // press that jumps and not the holding.
    eng.StepFrames(10, kDt);
    EXPECT_GT(deer.root->transform().position().y, 0.3f);
    EXPECT_FALSE(deer.animal->isGrounded());
    engine::Input::ReleaseButton("Jump");
    eng.StepFrames(90, kDt);
    EXPECT_TRUE(deer.animal->isGrounded());
    EXPECT_NEAR(deer.root->transform().position().y, 0.0f, 0.05f);
    EXPECT_EQ(jumps, 1) << "holding the button jumps once";
}

TEST_F(Locomotion, FallsFromALedgeUnderGravity) {
    deer.root->transform().SetPosition({0, 5, 0});
    // Two readings: after five frames it must already be sinking, and after 80 more it must rest
    // on the ground and not below it.
    eng.StepFrames(5, kDt);
    EXPECT_LT(deer.root->transform().position().y, 5.0f);
    eng.StepFrames(80, kDt);
    EXPECT_NEAR(deer.root->transform().position().y, 0.0f, 0.05f);
}

TEST_F(Locomotion, BiteHitsADamagableTargetOncePerBite) {
    auto* target = eng.CreateGameObject("Target");
    target->transform().SetPosition({0, 0, 1.6f});
    target->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    // Kinematic, so neither gravity nor a push from the deer moves the target out of reach.
    target->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* dummy = target->AddComponent<BiteDummy>();
    // Far more health than a few bites of 1.8 can take, so the target survives and the lost health
    // can be compared with the hits.
    dummy->maxHealth = dummy->health = 1000;
    deer.animal->attackStrength = 1.8f;
    int attacked = 0;
    // Counts over all the deer's triggers, because the dummy does not know which one touched it.
    // The sum must equal the hits it took.
    for (auto* t : deer.triggers) t->EnemyAttacked.AddCallback([&](IDamagable*) { ++attacked; });
    eng.Step(kDt);
    engine::Input::PressButton("Fire1");
    eng.Step(kDt);
    engine::Input::ReleaseButton("Fire1");
    eng.StepFrames(60, kDt);
    // Several triggers may touch the target in one bite; each enter is one hit.
    EXPECT_GE(dummy->hits, 1);
    EXPECT_EQ(dummy->hits, attacked);
    EXPECT_FLOAT_EQ(dummy->health, 1000 - 1.8f * float(dummy->hits));
    // With the button up for another second nothing may be added, and the triggers must have
    // switched themselves off again.
    int afterOne = dummy->hits;
    eng.StepFrames(60, kDt);
    EXPECT_EQ(dummy->hits, afterOne) << "no hits outside the attack window";
    for (auto* t : deer.triggers) EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST_F(Locomotion, DeepWaterMakesTheAnimalSwimAfterTheDebounce) {
    auto* w = eng.CreateGameObject("Lake");
    w->transform().SetPosition({0, 0, 20});
    auto* volume = w->AddComponent<WaterVolume>();
    // The lake is centred at z = 20, so the deer is inside it at z = 15 and well outside at z =
    // -5.
    volume->size = {40, 20};
    volume->surfaceHeight = 1.5f;
    deer.root->transform().SetPosition({0, 0, 15});
    // Entering needs time: the change to swimming is delayed, and the deer has to rise to its
    // floating height, which lies swimSink below the surface.
    eng.StepFrames(60, kDt);
    EXPECT_TRUE(deer.animal->Swim());
    EXPECT_NEAR(deer.root->transform().position().y, 1.5f - deer.animal->swimSink, 0.1f);
    deer.root->transform().SetPosition({0, 0, -5});
    // One frame is enough here, because the last change is long past and the delay no longer holds
    // this one back.
    eng.Step(kDt);
    EXPECT_FALSE(deer.animal->Swim()) << "long out of the water: switches at once";
}

// A camera close behind and high above (the deer down in a stream bed, the bank behind it)
// looks steeply down; the stick still pushes the deer at full pace over the ground.
TEST(CameraRelativeMove, ASteepCameraDoesNotSlowTheDeer) {
    engine::Engine eng;
    Ground(eng);
    for (float pitch : {10.0f, 80.0f}) {
        auto* cam = eng.CreateGameObject("Camera");
        cam->SetTag("MainCamera");
        // Keeps the lens 6 m from the point it looks at. At 80 degrees it is only about 1 m back
        // and 5.9 m up, so the level part of its view direction has a length of about 0.17. Used
        // as it is, that would cut the pace to about a sixth.
        float back = 6 * std::cos(pitch * engine::math::kDeg2Rad), up = 6 * std::sin(pitch * engine::math::kDeg2Rad);
        cam->transform().SetPosition({0, 1 + up, -back});
        cam->transform().LookAt(Vec3(0, 1, 0));
        PlayerDeerParts deer = BuildPlayerDeer(eng, {0, 0, 0}, 0, /*withStats=*/false);
        eng.Step(kDt);
        engine::Input::SetVirtualAxis("Vertical", 1);
        eng.StepFrames(60, kDt);
        EXPECT_GT(deer.root->transform().position().z, 3.0f) << "camera pitched " << pitch << " degrees";
        engine::Input::ReleaseAll();
        // Deer and camera are both removed and a frame run, so the second pitch is measured with
        // its own camera alone.
        engine::Destroy(deer.root);
        engine::Destroy(cam);
        eng.Step(kDt);
    }
}

// The stick's push sets the pace and its shaping only the heading: sprinting on land or in the
// water, a stick held at a slant moves the deer as fast as one held straight, and a keyboard's
// corner (both axes full) no faster than the gait.
TEST(StickDirection, ASlantedStickSprintsAndSwimsAsFastAsAStraightOne) {
    struct Stick {
        float h, v;
    };
    // The slanted entries up to 60 degrees have a length of about 1, like the straight one. {1, 1}
    // has about 1.41 and must not go faster for it, and {0.6, -0.8} checks a pull backwards.
    const Stick sticks[] = {{0, 1}, {0.5f, 0.866f}, {0.707f, 0.707f}, {-0.707f, 0.707f},
                            {0.866f, 0.5f}, {1, 1}, {0.6f, -0.8f}};
    for (bool water : {false, true}) {
        engine::Engine eng;
        Ground(eng, {400, 1, 400});
        if (water) {
            auto* lake = eng.CreateGameObject("Lake");
            auto* volume = lake->AddComponent<WaterVolume>();
            volume->size = {400, 400};
            volume->surfaceHeight = 1.5f;
        }
        PlayerDeerParts deer = BuildPlayerDeer(eng, {0, 0, 0}, 0, /*withStats=*/false);
        deer.player->SetMaxEnergy(1000);
        // Enough energy for sprinting through all the sticks; running out half way would slow the
        // later ones and look like a fault of the direction.
        deer.player->SetEnergy(1000);
        eng.Step(kDt);
        const Animal& a = *deer.animal;
        // The expected pace comes from the animal's own settings, so tuning the speeds does not
        // break the test.
        const float gait = water ? a.swimBase + a.swimSpeed.position : a.runBase + a.runSpeed.position;
        engine::Input::PressButton("Sprint");
        for (Stick s : sticks) {
            SCOPED_TRACE(std::string(water ? "swimming" : "on land") + ", stick " + std::to_string(s.h) + ", " +
                         std::to_string(s.v));
            Vec3 start = deer.root->transform().position();
            // Back to the middle for each stick but with the height kept, so a swimming deer is
            // not lifted out of the water or pushed under.
            deer.root->transform().SetPosition({0, start.y, 0});
            engine::Input::SetVirtualAxis("Horizontal", s.h);
            engine::Input::SetVirtualAxis("Vertical", s.v);
            // Turning costs pace, so this second is left out of the measurement.
            eng.StepFrames(60, kDt);  // turned to the new heading
            ASSERT_EQ(a.Swim(), water);
            const Vec3 from = deer.root->transform().position();
            eng.StepFrames(60, kDt);
            const Vec3 to = deer.root->transform().position();
            // Level distance only, over exactly one second, so bobbing in the water does not count
            // as speed.
            const float speed = std::hypot(to.x - from.x, to.z - from.z) / (60 * kDt);
            // The band is narrow on purpose: 3 percent below and 1 percent above the gait leaves
            // no room for a corner push at 1.41 times the pace.
            EXPECT_GT(speed, gait * 0.97f);
            EXPECT_LT(speed, gait * 1.01f);
        }
        engine::Input::ReleaseAll();
    }
}

TEST(AttackTriggerSetup, WarnsWithoutAColliderAndHidesItself) {
    engine::Engine eng;
    engine::LogCapture log;
    auto* go = eng.CreateGameObject("LooseTrigger");
    // Added without any collider. The trigger must say so with the object's name and switch the
    // object off during the first frame.
    go->AddComponent<AttackTrigger>();
    eng.Step(kDt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "LooseTrigger needs a Collider so 'AttackTrigger' can function correctly"));
    EXPECT_FALSE(go->activeSelf());
}

TEST(Sandbox, BuildsWithAHubADeerAndADummy) {
    engine::Engine eng;
    engine::LogCapture log;
    RegisterDeerSandbox(eng);
    eng.LoadSceneNow("sandbox");
    eng.StepFrames(30, kDt);
    // The hub is checked first because the next line reads through it; a null one has to end the
    // test here.
    ASSERT_NE(GameState::instance, nullptr);
    ASSERT_NE(GameState::instance->player, nullptr);
    EXPECT_NE(eng.FindObjectOfType<BiteDummy>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(AnimalAIControl, WalksTheAnimalToItsTargetAlongTheMesh) {
    engine::Engine eng;
    auto* g = eng.CreateGameObject("Ground");
    g->SetLayer(Layers::Ground);
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    g->AddComponent<engine::NavMeshSource>()->SetBox({0, 0, 0}, {60, 1, 60});
    engine::NavMeshSystem& nav = eng.GetOrAddSystem<engine::NavMeshSystem>();
    nav.SetCacheFolder("");
    // Without a mesh the follower has nothing to walk on, so a failed bake ends the test before
    // the walking starts.
    ASSERT_TRUE(nav.Bake());

    auto* follower = eng.CreateGameObject("Consort");
    follower->transform().SetPosition({-10, 0, 0});
    follower->AddComponent<engine::Animator>(Animal::DefaultController());
    auto* animal = follower->AddComponent<Animal>();
    animal->groundMask = Layers::GroundMask;
    follower->AddComponent<engine::NavMeshAgent>()->speed = 4;
    auto* ai = follower->AddComponent<AnimalAIControl>();
    auto* target = eng.CreateGameObject("Deer");
    target->transform().SetPosition({10, 0, 5});
    ai->SetTarget(&target->transform());
    // The way is about 20.6 m, a little over 5 s at a speed of 4, so 8 s leave time for starting
    // and turning.
    eng.StepFrames(60 * 8, kDt);
    EXPECT_LT(engine::math::Distance(follower->transform().position(), target->transform().position()), 1.5f);
    // About 21 m from the first target, so the follower cannot pass by staying where it is: it has
    // to pick up the new position without another SetTarget.
    target->transform().SetPosition({-5, 0, -10});
    eng.StepFrames(60 * 8, kDt);
    EXPECT_LT(engine::math::Distance(follower->transform().position(), target->transform().position()), 1.5f)
        << "follows a target that moved";
}
