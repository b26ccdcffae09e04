/*
 * Runs small scenes through the engine and checks how rigid bodies and joints move, comparing
 * results with values worked out by hand. Bodies are set up through their components, time is
 * advanced by Step or StepFrames, and the outcome is read from transforms, velocities or rays.
 * Several tests change something between steps to pin down whether it takes effect at once or at
 * the next step. The time scale is shared state outside the engine object, so the test that
 * changes it also puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

using namespace engine;

namespace {
// The same length goes into the engine's configuration and into the step calls of most tests, so
// that one call with it stands for one physics step.
constexpr float kDt = 0.02f;

// Returns the body and not the object. The mass is left at its default, which the impulse tests
// below rely on being 1.
Rigidbody* MakeBall(Engine& eng, const char* name, Vec3 at, float radius = 0.5f) {
    auto* o = eng.CreateGameObject(name);
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return rb;
}
} // namespace

TEST(PhysicsBody, FallingBallComesToRestOnATerrainHeightField) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* terrain = eng.CreateGameObject("Terrain");
    auto* tc = terrain->AddComponent<TerrainCollider>();
    // 9×9 samples 2 m apart rising 0.25 m per sample along +X, starting at (-8, *, -8).
    std::vector<float> h(81);
    for (int z = 0; z < 9; ++z)
        for (int x = 0; x < 9; ++x) h[size_t(z * 9 + x)] = 0.25f * float(x);
    // With the corner at -8 and samples 2 apart, x = 0 falls on sample 4, whose height is 4 * 0.25
    // = 1.
    tc->SetHeights(9, 9, h, 2.0f, Vec3(-8, 0, -8));
    ASSERT_NEAR(tc->SampleHeight(0, 0), 1.0f, 1e-4f);

    auto* ball = MakeBall(eng, "Ball", {0.5f, 6, 0.5f});
    // Sideways movement and spin are frozen because the ball would otherwise roll down the slope
    // and have no resting height to compare.
    ball->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX |
                        RigidbodyConstraints::FreezePositionZ;
    eng.StepFrames(200, kDt);
    float ground = tc->SampleHeight(0.5f, 0.5f);
    // Resting on the 7° slope: the centre sits a radius from the surface along its normal.
    float expected = ground + 0.5f / std::cos(std::atan(0.125f));
    EXPECT_NEAR(ball->transform().position().y, expected, 0.05f);
    EXPECT_NEAR(ball->velocity().y, 0, 0.05f);
}

TEST(PhysicsBody, RayFindsTheTerrainSurfaceBetweenSamples) {
    Engine eng;
    auto* tc = eng.CreateGameObject("Terrain")->AddComponent<TerrainCollider>();
    tc->SetHeights(3, 3, {0, 1, 2, 0, 1, 2, 0, 1, 2}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.5f, 10, 1}, {0, -1, 0}, hit));
    // The ray comes down halfway between the samples of height 1 and 2. No step was taken, so the
    // query itself has to bring the terrain in.
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST(PhysicsBody, ImpulseChangesVelocityByImpulseOverMass) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* ball = MakeBall(eng, "Ball", {0, 10, 0});
    ball->mass = 2;
    ball->useGravity = false;
    eng.Step(kDt);
    ball->AddForce({4, 0, 0}, ForceMode::Impulse);
    eng.Step(kDt);
    // 4 / 2 = 2. The velocity change that follows ignores the mass and adds its full 1, readable
    // before the next step.
    EXPECT_NEAR(ball->velocity().x, 2.0f, 1e-4f);
    ball->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(ball->velocity().x, 3.0f, 1e-4f);
    float x = ball->transform().position().x;
    eng.Step(kDt);
    // With gravity off the speed stays 3, so one step covers 3 * 0.02 = 0.06.
    EXPECT_NEAR(ball->transform().position().x - x, 3.0f * kDt, 1e-4f);
}

TEST(PhysicsBody, ForceIsSpreadOverOneStep) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* ball = MakeBall(eng, "Ball", {0, 10, 0});
    ball->useGravity = false;
    ball->AddForce({10, 0, 0}, ForceMode::Force);
    eng.Step(kDt);
    // A force of 10 on a mass of 1 for 0.02 s gives 0.2. The second step must leave that
    // unchanged, as forces are cleared once applied.
    EXPECT_NEAR(ball->velocity().x, 10 * kDt, 1e-4f);
    eng.Step(kDt);
    EXPECT_NEAR(ball->velocity().x, 10 * kDt, 1e-4f);  // not applied again
}

TEST(PhysicsBody, ImpulseOnABodyAddedThisFrameActsAtOnce) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* ball = MakeBall(eng, "Ball", {0, 10, 0});
    ball->useGravity = false;
    // Given before the first step, when the body has just been made; it must be neither lost nor
    // delayed.
    ball->AddForce({0, 0, 5}, ForceMode::Impulse);
    eng.Step(kDt);
    EXPECT_NEAR(ball->velocity().z, 5.0f, 1e-4f);
}

TEST(PhysicsBody, TimeScaleZeroFreezesTheWorld) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* ball = MakeBall(eng, "Ball", {0, 10, 0});
    ball->SetVelocity({1, 0, 0});
    eng.Step(kDt);
    Vec3 p = ball->transform().position();
    Time::SetTimeScale(0);
    eng.StepFrames(50, kDt);
    // Compared exactly, since at a scale of 0 nothing may drift even by rounding.
    EXPECT_EQ(ball->transform().position(), p);
    // The scale is global, so leaving it at 0 would freeze later tests too.
    Time::SetTimeScale(1);
    eng.Step(kDt);
    EXPECT_LT(ball->transform().position().y, p.y);
}

TEST(PhysicsBody, KinematicToggleStopsAndResumesSimulation) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* ball = MakeBall(eng, "Ball", {0, 10, 0});
    ball->isKinematic = true;
    eng.StepFrames(10, kDt);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 10);
    ball->isKinematic = false;
    // Ten steps are 0.2 s, in which ordinary gravity gives a fall of about 0.2, twice what the
    // check asks for.
    eng.StepFrames(10, kDt);
    EXPECT_LT(ball->transform().position().y, 9.9f);
}

TEST(PhysicsBody, MovedTransformTeleportsADynamicBody) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* ball = MakeBall(eng, "Ball", {0, 10, 0});
    ball->useGravity = false;
    eng.Step(kDt);
    // Written straight to the transform between steps. The next step must take it up as the body's
    // new place and not overwrite it with the simulated one.
    ball->transform().SetPosition({5, 5, 5});
    eng.Step(kDt);
    EXPECT_NEAR(glm::distance(ball->transform().position(), Vec3(5, 5, 5)), 0, 1e-4f);
}

TEST(PhysicsBody, InvalidMassIsLoggedAndReplaced) {
    Engine eng(EngineConfig{1, kDt, 8});
    LogCapture log;
    auto* ball = MakeBall(eng, "Ball", {0, 10, 0});
    ball->mass = 0;
    ball->useGravity = false;
    eng.Step(kDt);
    ball->AddForce({3, 0, 0}, ForceMode::Impulse);
    // An impulse of 3 gives a speed of 3, so the mass that replaces the 0 is 1.
    EXPECT_NEAR(ball->velocity().x, 3.0f, 1e-4f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "mass"));
}

TEST(PhysicsBody, ACollidersBodyIsTheNearestEnabledOneAboveItAsBodiesComeAndGo) {
    Engine eng;
    auto* herd = eng.CreateGameObject("Herd");
    auto* deer = eng.CreateGameObject("Deer", &herd->transform());
    auto* antler = eng.CreateGameObject("Antler", &deer->transform());
    antler->transform().SetLocalPosition({0, 2, 0});
    auto* antlerBox = antler->AddComponent<BoxCollider>();
    auto* rock = eng.CreateGameObject("Rock");
    rock->transform().SetPosition({20, 0, 0});
    auto* rockBox = rock->AddComponent<BoxCollider>();
    // The colliders go through a step with no body above them first, so the bodies added next have
    // to take over existing ones.
    eng.Step(kDt);
    // A miss and a hit on a collider without a body both give null, so a null result at x = 20
    // does not show that the rock was hit.
    auto bodyHitAbove = [&](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 50, 0}, {0, -1, 0}, hit, 100) ? hit.rigidbody() : nullptr;
    };
    auto* herdBody = herd->AddComponent<Rigidbody>();
    herdBody->isKinematic = true;
    auto* deerBody = deer->AddComponent<Rigidbody>();
    deerBody->isKinematic = true;
    struct Case {
        const char* what;
        std::function<void()> change;
        Rigidbody* antlers;
    };
    // The cases build on each other: each change starts from the state the one before left, so
    // their order matters. The first changes nothing because both bodies were added above.
    const Case cases[] = {
        {"both bodies added", [] {}, deerBody},
        {"nearer body disabled", [&] { deerBody->SetEnabled(false); }, herdBody},
        {"both disabled", [&] { herdBody->SetEnabled(false); }, nullptr},
        {"outer one back", [&] { herdBody->SetEnabled(true); }, herdBody},
        {"nearer one back", [&] { deerBody->SetEnabled(true); }, deerBody},
    };
    for (const Case& c : cases) {
        c.change();
        // The collider answers at once, while the ray is asked after a step, when the simulation's
        // own shapes have been rebuilt.
        EXPECT_EQ(antlerBox->attachedRigidbody(), c.antlers) << c.what;
        eng.Step(kDt);
        EXPECT_EQ(bodyHitAbove(0), c.antlers) << c.what << ", after the step";
        EXPECT_EQ(rockBox->attachedRigidbody(), nullptr) << c.what;
        EXPECT_EQ(bodyHitAbove(20), nullptr) << c.what;
    }
}

TEST(PhysicsJoint, FixedJointCarriesTheConnectedBody) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* cart = MakeBall(eng, "Cart", {0, 0, 0});
    cart->isKinematic = true;
    auto* load = MakeBall(eng, "Load", {0, 2, 0}, 0.3f);
    auto* joint = load->gameObject().AddComponent<FixedJoint>();
    joint->connectedBody = cart;
    // A few steps with the cart at rest let the joint form at the starting offset, with the load 2
    // above.
    eng.StepFrames(5, kDt);
    for (int i = 1; i <= 50; ++i) {
        // Fifty moves of 0.05 bring the cart to x = 2.5. The load must end at (2.5, 2), held up
        // against gravity by the joint alone.
        cart->MovePosition({0.05f * float(i), 0, 0});
        eng.Step(kDt);
    }
    eng.StepFrames(20, kDt);
    Vec3 p = load->transform().position();
    EXPECT_NEAR(p.x, 2.5f, 0.1f);
    EXPECT_NEAR(p.y, 2.0f, 0.1f);
}

TEST(PhysicsJoint, HingeWithLimitsStopsTheSwing) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* door = eng.CreateGameObject("Door");
    door->transform().SetPosition({1, 0, 0});
    auto* rb = door->AddComponent<Rigidbody>();
    rb->useGravity = false;
    door->AddComponent<BoxCollider>()->SetSize(Vec3(2, 0.1f, 0.1f));
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->anchor = Vec3(-1, 0, 0);  // the world origin
    hinge->axis = Vec3(0, 1, 0);
    hinge->useLimits = true;
    hinge->limits = {-30, 30};
    hinge->useMotor = true;
    hinge->motor = {90, 50};  // drives the door into one limit and holds it there
    eng.StepFrames(100, kDt);
    Vec3 tip = door->transform().TransformPoint({1, 0, 0});
    // The sign is dropped because the test does not care which of the two limits the motor pushes
    // towards.
    float angle = std::fabs(std::atan2(tip.z, tip.x)) * math::kRad2Deg;
    EXPECT_NEAR(angle, 30, 4);
    // The hinged end must still be at the origin: a door that reached the right angle by coming
    // off its hinge would fail here.
    EXPECT_NEAR(glm::length(door->transform().TransformPoint({-1, 0, 0})), 0, 0.05f);
}
