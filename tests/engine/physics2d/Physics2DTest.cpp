/*
 * Checks the 2D physics through its public components: trigger and collision callbacks, raycasts,
 * torque, a motorised hinge and fast-moving bodies. The callback tests build static boxes and
 * balls with the helpers, step a fresh engine and compare the whole log, so order and repeats
 * count as well as presence. The other tests read transforms, joint angles or ray hits instead.
 * Expected values follow from the sizes, speeds and step length set in each test, so changing one
 * usually means working out the others again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

class Log2D : public Component {
public:
    std::vector<std::string>* out = nullptr;
    // Entries use the other object's tag, not its name, so an object without a tag set cannot be
    // told apart in the log.
    void OnTriggerEnter2D(Collider2D& o) override { out->push_back("enter:" + o.gameObject().tag()); }
    void OnTriggerExit2D(Collider2D& o) override { out->push_back("exit:" + o.gameObject().tag()); }
    void OnCollisionEnter2D(const Collision2D& c) override { out->push_back("hit:" + c.gameObject->tag()); }
};

// Adds no Rigidbody2D, so the box stays where it is put. The tag also serves as the object's name,
// and size is the full width and height.
GameObject* Box(Engine& eng, const char* tag, Vec2 at, Vec2 size, bool trigger) {
    auto* o = eng.CreateGameObject(tag);
    o->SetTag(tag);
    o->transform().SetPosition({at, 0});
    auto* b = o->AddComponent<BoxCollider2D>();
    b->size = size;
    b->isTrigger = trigger;
    return o;
}

// A dynamic body that falls unless the caller sets gravityScale to 0. The log pointer must be
// valid before the ball touches anything.
GameObject* Ball(Engine& eng, Vec2 at, std::vector<std::string>* log) {
    auto* o = eng.CreateGameObject("Ball");
    o->SetTag("Ball");
    o->transform().SetPosition({at, 0});
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->radius = 0.25f;
    o->AddComponent<Log2D>()->out = log;
    return o;
}

} // namespace

TEST(Physics2DTrigger, FallingBallEntersAndLeavesAGoldPickupThenHitsTheDrain) {
    Engine eng(EngineConfig{1, kDt, 8});
    std::vector<std::string> log;
    Box(eng, "Gold", {0, 0}, {2, 0.5f}, true);
    Box(eng, "Dead", {0, -5}, {10, 1}, false);
    Ball(eng, {0, 3}, &log);
    // 150 steps are 3 s. The ball falls from 3 through the pickup around y = 0 to the drain, whose
    // top is at -4.5. The exact log means that settling on the drain must not add a second hit.
    eng.StepFrames(150, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:Gold", "exit:Gold", "hit:Dead"}));
}

TEST(Physics2DTrigger, KinematicCubeMovedByVelocityMeetsStaticTriggers) {
    Engine eng(EngineConfig{1, kDt, 8});
    std::vector<std::string> log;
    Box(eng, "Tiles", {3, 0}, {1, 1}, true);
    auto* cube = eng.CreateGameObject("Cube");
    cube->SetTag("Player");
    auto* rb = cube->AddComponent<Rigidbody2D>();
    rb->isKinematic = true;
    cube->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    cube->AddComponent<Log2D>()->out = &log;
    // 5 units a second is 0.1 a step, so 60 steps carry the cube 6 units. Its half width of 0.25
    // overlaps the trigger's 2.5 to 3.5 while its centre is between 2.25 and 3.75, which leaves
    // time for both events.
    rb->SetVelocity({5, 0});
    eng.StepFrames(60, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:Tiles", "exit:Tiles"}));
    EXPECT_NEAR(cube->transform().position().y, 0, 1e-5f);  // no gravity on a kinematic body
}

TEST(Physics2DTrigger, DisablingTheTriggerInsideReportsTheExitOnce) {
    Engine eng(EngineConfig{1, kDt, 8});
    std::vector<std::string> log;
    auto* gold = Box(eng, "Gold", {0, 0}, {2, 2}, true);
    auto* ball = Ball(eng, {0, 0}, &log);
    // Keeps the ball inside the trigger, so the exit can come only from disabling the collider.
    ball->GetComponent<Rigidbody2D>()->gravityScale = 0;
    eng.StepFrames(3, kDt);
    gold->GetComponent<BoxCollider2D>()->SetEnabled(false);
    eng.StepFrames(3, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:Gold", "exit:Gold"}));
}

TEST(Physics2DTrigger, DestroyingTheBallInsideTellsTheTriggerItLeft) {
    Engine eng(EngineConfig{1, kDt, 8});
    std::vector<std::string> ballLog, goldLog;
    auto* gold = Box(eng, "Gold", {0, 0}, {2, 2}, true);
    gold->AddComponent<Log2D>()->out = &goldLog;
    auto* ball = Ball(eng, {0, 0}, &ballLog);
    ball->GetComponent<Rigidbody2D>()->gravityScale = 0;
    eng.StepFrames(3, kDt);
    Destroy(ball);
    eng.StepFrames(3, kDt);
    EXPECT_EQ(goldLog, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    // The destroyed ball gets no exit of its own; only the surviving trigger is told.
    EXPECT_EQ(ballLog, (std::vector<std::string>{"enter:Gold"}));
}

TEST(Physics2DRaycast, ShortSideRayFindsOnlyWallsInTheMask) {
    // No frame is stepped before the raycasts, so they must already see the colliders just
    // created.
    Engine eng;
    auto* left = Box(eng, "LeftWall", {-1, 0}, {1, 4}, false);
    left->SetLayer(10);
    Box(eng, "Tiles", {1, 0}, {1, 4}, false)->SetLayer(11);
    Box(eng, "Gold", {0, 1}, {0.2f, 0.2f}, true);
    // A null tag means that the ray must miss. Both walls have their near face 0.5 from the
    // origin, so a length of 0.6 reaches them and 0.4 does not. Bit n of the mask selects layer n.
    struct Case {
        Vec2 dir;
        float distance;
        uint32_t mask;
        const char* tag;
    } cases[] = {
        {{-1, 0}, 0.6f, 1u << 10, "LeftWall"},
        {{-1, 0}, 0.4f, 1u << 10, nullptr},
        {{1, 0}, 0.6f, 1u << 10, nullptr},
        {{1, 0}, 0.6f, (1u << 10) | (1u << 11), "Tiles"},
        {{0, 1}, 5, ~0u, nullptr},  // triggers are not hit
    };
    for (const Case& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast({0, 0}, c.dir, c.distance, c.mask);
        // Stops the test on a mismatch, because an unexpected hit would go on to compare a tag
        // with a null pointer.
        ASSERT_EQ(bool(hit), c.tag != nullptr) << c.dir.x << "," << c.dir.y << " " << c.distance;
        if (hit) {
            EXPECT_EQ(hit.collider->gameObject().tag(), c.tag);
            EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
        }
    }
}

TEST(Physics2DBody, TorqueSpinsAndGravityScaleZeroFloats) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* o = eng.CreateGameObject("Wheel");
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    o->AddComponent<CircleCollider2D>();
    // The torque is added anew before each step. Nothing else acts on the wheel, so its spin comes
    // from this alone.
    for (int i = 0; i < 10; ++i) {
        rb->AddTorque(1);
        eng.Step(kDt);
    }
    EXPECT_GT(rb->angularVelocity(), 0);
    EXPECT_GT(o->transform().eulerAngles().z, 0);
    EXPECT_NEAR(o->transform().position().y, 0, 1e-5f);
}

TEST(Physics2DJoint, FlipperMotorDrivesItIntoItsUpperLimit) {
    Engine eng(EngineConfig{1, kDt, 8});
    auto* flipper = eng.CreateGameObject("Flipper");
    flipper->transform().SetPosition({1, 0, 0});
    auto* rb = flipper->AddComponent<Rigidbody2D>();
    flipper->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
    auto* hinge = flipper->AddComponent<HingeJoint2D>();
    // The local point (-1, 0) is the left end of the 2 wide box. With the flipper placed at x = 1,
    // the pivot lies at the world origin.
    hinge->anchor = {-1, 0};
    hinge->useLimits = true;
    hinge->limits = {-20, 30};
    hinge->useMotor = true;
    hinge->motor = {720, 1000};
    eng.StepFrames(50, kDt);
    EXPECT_NEAR(hinge->jointAngle(), 30, 1.5f);
    // The end of the flipper must stay at the origin, which shows that it turns about the pivot
    // and neither slides nor falls.
    Vec3 pivot = flipper->transform().TransformPoint({-1, 0, 0});
    EXPECT_NEAR(glm::length(Vec2(pivot.x, pivot.y)), 0, 0.02f);
    // Only the motor's sign changes, so the same hinge must leave the upper limit and come to rest
    // at the lower one.
    hinge->motor.motorSpeed = -720;
    eng.StepFrames(50, kDt);
    EXPECT_NEAR(hinge->jointAngle(), -20, 1.5f);
    EXPECT_TRUE(rb->isActiveAndEnabled());
}

TEST(Physics2DBody, AFastBallPassesAThinMovingPaddleOnlyWhenItsDetectionIsDiscrete) {
    struct Case {
        CollisionDetectionMode2D mode;
        bool passes;
    };
    for (Case c : {Case{CollisionDetectionMode2D::Discrete, true}, Case{CollisionDetectionMode2D::Continuous, false}}) {
        SCOPED_TRACE(c.passes ? "discrete" : "continuous");
        Engine eng(EngineConfig{1, kDt, 8});
        // A paddle on a hinge, as a flipper is: a body that moves, so the static sweep misses it.
        auto* paddle = eng.CreateGameObject("Paddle");
        paddle->transform().SetPosition({0, 0, 0});
        auto* prb = paddle->AddComponent<Rigidbody2D>();
        // Gravity is off for both bodies, so until they touch the ball's speed alone decides where
        // each step puts it.
        prb->gravityScale = 0;
        prb->mass = 5;
        paddle->AddComponent<BoxCollider2D>()->size = {3, 0.1f};
        paddle->AddComponent<HingeJoint2D>();
        auto* ball = eng.CreateGameObject("Ball");
        ball->transform().SetPosition({0.3f, 2, 0});
        auto* rb = ball->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->collisionDetectionMode = c.mode;
        ball->AddComponent<CircleCollider2D>()->radius = 0.1f;
        // Stepping from y = 2 gives 0.8 and then -0.4, which jumps over the paddle's -0.05 to 0.05
        // without ever overlapping it. If nothing stops the ball, 8 steps bring it to about -7.6,
        // well past the -1 used in the check.
        rb->SetVelocity({0, -60});  // 1.2 m a step, twelve times the paddle's thickness
        eng.StepFrames(8, kDt);
        EXPECT_EQ(ball->transform().position().y < -1, c.passes) << ball->transform().position().y;
    }
}
