/*
 * Drives a real engine through fixed steps and checks which trigger and collision callbacks
 * arrive, how often and when. Scene3 supplies a trigger box without a body and a kinematic sphere,
 * each with a ContactLog that appends strings to a vector owned by the scene. A test lets the
 * scene settle, changes something between frames, steps again and then compares or counts the log
 * entries. Changes made between frames are normally noticed by the following step, so the number
 * of frames run before each check is part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;  // one fixed step per frame

// Records the contact callbacks its object receives, as "enter:<other>" / "exit:<other>".
class ContactLog : public Component {
public:
    // Must be set before the first step that can make a contact, since the callbacks use it
    // without a null check.
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter(Collider& other) override { out->push_back("enter:" + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { out->push_back("exit:" + other.gameObject().name()); }
    // Solid contacts get a prefix of their own, so an exact log comparison also fails when a
    // contact is reported as the wrong kind.
    void OnCollisionEnter(const Collision& c) override { out->push_back("hit:" + c.gameObject->name()); }
};

struct Scene3 {
    Engine eng{EngineConfig{1, kDt, 8}};
    std::vector<std::string> zoneLog, playerLog;
    GameObject* zone = nullptr;
    BoxCollider* zoneBox = nullptr;
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    SphereCollider* playerSphere = nullptr;

    // A 2 m trigger box at the origin and a kinematic player sphere at x.
    explicit Scene3(float playerX = 5) {
        zone = eng.CreateGameObject("Zone");
        zoneBox = zone->AddComponent<BoxCollider>();
        // The box spans -1 to 1 on each axis. With the player's radius of 0.5, the two overlap
        // along x while the player's centre is within 1.5 of the origin.
        zoneBox->SetSize(Vec3(2));
        zoneBox->SetTrigger(true);
        zone->AddComponent<ContactLog>()->out = &zoneLog;
        player = eng.CreateGameObject("Player");
        player->transform().SetPosition({playerX, 0, 0});
        body = player->AddComponent<Rigidbody>();
        // Kinematic, so gravity does not pull the player away and its position changes only when a
        // test sets it.
        body->isKinematic = true;
        playerSphere = player->AddComponent<SphereCollider>();
        playerSphere->SetRadius(0.5f);
        player->AddComponent<ContactLog>()->out = &playerLog;
    }
    void Frames(int n = 1) { eng.StepFrames(n, kDt); }
    // Writes the transform directly, so the player jumps without passing through the points
    // between, and y and z go back to 0.
    void MovePlayer(float x) { player->transform().SetPosition({x, 0, 0}); }
};

int CountOf(const std::vector<std::string>& log, const std::string& entry) {
    return int(std::count(log.begin(), log.end(), entry));
}

} // namespace

struct TriggerCase {
    const char* name;
    float startX;                             // player position before the first frame
    // Runs between frames and may step the scene itself when a case needs several stages.
    std::function<void(Scene3&)> act;         // done after settling two frames
    // Counted from the logs as they stand at the end, so a case that clears them in act counts
    // only what follows.
    int zoneEnters, zoneExits;                // expected over the whole run
};

class PhysicsTriggerTable : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(PhysicsTriggerTable, ReportsEnterAndExitOncePerPair) {
    const TriggerCase& tc = GetParam();
    Scene3 s(tc.startX);
    // A player starting at 0 gets its enter here, so act then works on a contact that already
    // exists.
    s.Frames(2);
    tc.act(s);
    // Leaves room for a late exit and also for a wrongly repeated enter to show up in the counts.
    s.Frames(4);
    EXPECT_EQ(CountOf(s.zoneLog, "enter:Player"), tc.zoneEnters) << tc.name;
    EXPECT_EQ(CountOf(s.zoneLog, "exit:Player"), tc.zoneExits) << tc.name;
    // The other side hears the same story.
    EXPECT_EQ(CountOf(s.playerLog, "enter:Zone"), CountOf(s.zoneLog, "enter:Player")) << tc.name;
}

// A start of 5 is outside the box and a start of 0 is inside. Rows that begin inside therefore
// already have one enter before act runs, and their second number tells whether act must end that
// contact.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsTriggerTable,
    ::testing::Values(
        TriggerCase{"move in", 5, [](Scene3& s) { s.MovePlayer(0.5f); }, 1, 0},
        TriggerCase{"move in then out", 5,
                    [](Scene3& s) {
                        s.MovePlayer(0.5f);
                        // Without these frames the player would be back outside before any step
                        // saw it inside, and neither event would be logged.
                        s.Frames(2);
                        s.MovePlayer(5);
                    },
                    1, 1},
        TriggerCase{"staying inside gives no second enter", 0, [](Scene3& s) { s.Frames(10); }, 1, 0},
        TriggerCase{"teleport into", 5, [](Scene3& s) { s.player->transform().SetPosition({0, 0.2f, 0}); }, 1, 0},
        TriggerCase{"disable the trigger inside", 0, [](Scene3& s) { s.zoneBox->SetEnabled(false); }, 1, 1},
        TriggerCase{"deactivate the player inside", 0, [](Scene3& s) { s.player->SetActive(false); }, 1, 1},
        TriggerCase{"destroy the player inside", 0, [](Scene3& s) { Destroy(s.player); }, 1, 1},
        TriggerCase{"destroy only the trigger collider inside", 0, [](Scene3& s) { Destroy(s.zoneBox); }, 1, 1},
        TriggerCase{"deactivate then destroy the player in one frame", 0,
                    [](Scene3& s) {
                        // Both calls end the same contact, yet only one exit may be reported for
                        // it.
                        s.player->SetActive(false);
                        Destroy(s.player);
                    },
                    1, 1},
        TriggerCase{"trigger switched on while overlapping", 0,
                    [](Scene3& s) {
                        s.zoneBox->SetEnabled(false);
                        s.Frames(2);
                        // Drops the first enter and the exit caused by disabling, so the expected
                        // 1 and 0 describe only the contact made by enabling again.
                        s.zoneLog.clear();
                        s.playerLog.clear();
                        s.zoneBox->SetEnabled(true);
                    },
                    1, 0},
        TriggerCase{"player activated inside", 5,
                    [](Scene3& s) {
                        // The move to 0 happens while the player is inactive, so the enter has to
                        // come from the activation and not from the movement.
                        s.player->SetActive(false);
                        s.MovePlayer(0);
                        s.Frames(2);
                        s.player->SetActive(true);
                    },
                    1, 0},
        TriggerCase{"ignored layer pair never enters", 5,
                    [](Scene3& s) {
                        // The layer and the ignore rule are set while the player is still at 5, so
                        // no contact exists yet. The zone stays on its default layer, which the
                        // pair (0, 9) relies on.
                        s.player->SetLayer(9);
                        s.eng.GetOrAddSystem<PhysicsWorld>().IgnoreLayerCollision(0, 9);
                        s.MovePlayer(0);
                    },
                    0, 0}),
    [](const ::testing::TestParamInfo<TriggerCase>& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so "move in"
        // becomes "move_in". Case names must still differ after the replacement.
        std::string n = param.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(PhysicsTrigger, DestroyedTriggerStillTellsThePlayerItLeft) {
    Scene3 s(0);
    s.Frames(2);
    Destroy(s.zone);
    s.Frames(1);  // the exit goes out as the zone is destroyed, before any further step
    EXPECT_EQ(s.playerLog, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    s.Frames(3);
    EXPECT_EQ(CountOf(s.playerLog, "exit:Zone"), 1);
    // The pair must be dropped from the world's records as well, not just reported as ended.
    EXPECT_EQ(s.eng.GetSystem<PhysicsWorld>()->ActivePairCount(), 0);
}

TEST(PhysicsTrigger, DisabledPairsExitAfterTheNextStepAndNotBefore) {
    Scene3 s(0);
    s.Frames(2);
    s.zoneBox->SetEnabled(false);
    // No step has run since the trigger was disabled, so the exit must still be pending.
    // Destroying a collider differs: there the exit goes out with the destruction.
    EXPECT_EQ(CountOf(s.playerLog, "exit:Zone"), 0);
    s.Frames(1);
    EXPECT_EQ(CountOf(s.playerLog, "exit:Zone"), 1);
}

TEST(PhysicsTrigger, EnterFiresOnceWhenSwitchedOnWhileOverlapping) {
    Scene3 s(0);
    s.zoneBox->SetTrigger(false);  // solid and kinematic vs static: no events at all
    s.Frames(3);
    EXPECT_TRUE(s.zoneLog.empty());
    // Nothing moves here, so the enter must come from the changed flag on two shapes that already
    // overlap.
    s.zoneBox->SetTrigger(true);
    s.Frames(1);
    EXPECT_EQ(CountOf(s.zoneLog, "enter:Player"), 1);
    s.Frames(5);
    EXPECT_EQ(CountOf(s.zoneLog, "enter:Player"), 1);
}

TEST(PhysicsTrigger, EnterIsDeliveredAfterTheStepNotDuringIt) {
    // A handler that moves the other object must not disturb the step being reported.
    Scene3 s(0);
    // Sits on the zone beside the ContactLog, so both hear the same enter. Moving the player to 50
    // ends the overlap, and a later one of the three frames reports the exit. A count of 1 shows
    // that the move did not cause a second enter.
    struct Mover : Component {
        int calls = 0;
        void OnTriggerEnter(Collider& other) override {
            ++calls;
            other.transform().SetPosition({50, 0, 0});
        }
    };
    auto* mover = s.zone->AddComponent<Mover>();
    s.Frames(3);
    EXPECT_EQ(mover->calls, 1);
    EXPECT_EQ(CountOf(s.zoneLog, "exit:Player"), 1);
}

TEST(PhysicsTrigger, StaticTriggerCarriedByAnAnimalFollowsItsTransformEveryStep) {
    // Neither a body on the zone nor a body below the moving parent: the trigger still moves.
    Scene3 s(3);
    GameObject* animal = s.eng.CreateGameObject("Animal");
    // The animal is at the origin, so the zone still spans -1 to 1, clear of the player's 2.5 to
    // 3.5. Moving the animal to 3 carries the box to 2 to 4, around the player.
    s.zone->transform().SetParent(&animal->transform(), false);
    s.Frames(2);
    EXPECT_TRUE(s.zoneLog.empty());
    animal->transform().SetPosition({3, 0, 0});
    s.Frames(1);
    EXPECT_EQ(CountOf(s.zoneLog, "enter:Player"), 1);
}

TEST(PhysicsTrigger, TwoCollidersOfOneBodyGiveTwoEnters) {
    Scene3 s(5);
    // A second collider on a child of the player's body: a compound body with two children.
    GameObject* head = s.eng.CreateGameObject("Head", &s.player->transform());
    // With the player at 0 the head spans 0.3 to 0.9 in y, under the box's top at 1, so both
    // spheres overlap the zone and each gives its own enter.
    head->transform().SetLocalPosition({0, 0.6f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.3f);
    s.Frames(2);
    s.MovePlayer(0);
    s.Frames(2);
    EXPECT_EQ(CountOf(s.zoneLog, "enter:Player"), 1);
    EXPECT_EQ(CountOf(s.zoneLog, "enter:Head"), 1);
    // The body's object hears about its child's contact too.
    EXPECT_EQ(CountOf(s.playerLog, "enter:Zone"), 2);
}

TEST(PhysicsTrigger, CompoundChildIsIdentifiedWhenOnlyItOverlaps) {
    Scene3 s(5);
    GameObject* tail = s.eng.CreateGameObject("Tail", &s.player->transform());
    // At the start the tail is at 5 - 3 = 2 and spans 1.7 to 2.3, outside the box. After the move
    // to 3 it is centred on the origin, while the player's sphere spans 2.5 to 3.5.
    tail->transform().SetLocalPosition({-3, 0, 0});
    tail->AddComponent<SphereCollider>()->SetRadius(0.3f);
    s.Frames(2);
    s.MovePlayer(3);  // the tail reaches x = 0, the player's own sphere stays outside
    s.Frames(2);
    EXPECT_EQ(s.zoneLog, std::vector<std::string>{"enter:Tail"});
}

// Both boxes sit at the same place and one is a trigger, so only the lack of a Rigidbody on either
// side keeps the log empty.
TEST(PhysicsTrigger, NothingIsReportedBetweenTwoStaticColliders) {
    Engine eng(EngineConfig{1, kDt, 8});
    std::vector<std::string> log;
    auto* a = eng.CreateGameObject("A");
    a->AddComponent<BoxCollider>()->SetTrigger(true);
    a->AddComponent<ContactLog>()->out = &log;
    auto* b = eng.CreateGameObject("B");
    b->AddComponent<BoxCollider>();
    eng.StepFrames(3, kDt);
    EXPECT_TRUE(log.empty());
}

TEST(PhysicsCollision, DynamicBodyHittingTheGroundReportsOneCollisionEnter) {
    Engine eng(EngineConfig{1, kDt, 8});
    std::vector<std::string> log;
    auto* ground = eng.CreateGameObject("Ground");
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(20, 1, 20));
    auto* ball = eng.CreateGameObject("Ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<ContactLog>()->out = &log;
    // 120 steps are 2.4 s, enough for the ball to land and settle. The exact log then also shows
    // that resting on the ground adds no further hits. The ground's top is at 0.5, so a resting
    // centre near 1.0 matches a sphere radius of 0.5.
    eng.StepFrames(120, kDt);
    EXPECT_EQ(log, std::vector<std::string>{"hit:Ground"});
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);
}
