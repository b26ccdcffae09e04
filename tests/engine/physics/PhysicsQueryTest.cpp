/*
 * Checks the physics queries: rays, sweeps, overlaps, bounds and the version number that tells a
 * caller whether old answers still hold. Most tests build one shared scene, then ask from high
 * above and compare the collider, point or distance with the scene's geometry. Many of them change
 * a collider and query again without a step, so they settle that queries see the present state and
 * not that of the last step. Others step first, to show that a change also reaches colliders that
 * have come to rest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

using namespace engine;

namespace {

constexpr int kGround = 8;
constexpr int kWater = 4;
// Turns a layer number into its mask bit, so layer 8 becomes 256. Masks for several layers are
// made by combining these.
constexpr uint32_t Bit(int layer) { return 1u << layer; }

// Ground slab on layer 8 (top at y = 0), a trigger volume on layer 0 above it, water on layer 4.
struct QueryScene {
    // Declared first, because the objects made in the constructor belong to it; the pointers below
    // are valid as long as the scene lives.
    Engine eng;
    GameObject* ground;
    GameObject* trigger;
    GameObject* water;
    QueryScene() {
        ground = eng.CreateGameObject("Ground");
        ground->SetLayer(kGround);
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize(Vec3(100, 1, 100));
        trigger = eng.CreateGameObject("Trigger");
        trigger->transform().SetPosition({0, 10, 0});
        auto* t = trigger->AddComponent<BoxCollider>();
        // The cube is 4 wide around y = 10, so it fills 8 to 12 and a ray from above meets it
        // before the ground.
        t->SetSize(Vec3(4));
        t->SetTrigger(true);
        water = eng.CreateGameObject("Water");
        water->SetLayer(kWater);
        // Its top is at -0.25 + 0.25 = 0, level with the ground's, and it lies within the ground's
        // area, covering x from 25 to 35.
        water->transform().SetPosition({30, -0.25f, 0});
        water->AddComponent<BoxCollider>()->SetSize(Vec3(10, 0.5f, 10));
    }
};

} // namespace

TEST(PhysicsRaycast, DownwardRayIgnoresTriggersWhenAskedAndHitsTheGround) {
    QueryScene s;
    RaycastHit hit;
    // From 60 the ground is exactly 60 away. With triggers included, the same ray meets the top of
    // the trigger volume at 12 first, after 48.
    ASSERT_TRUE(Physics::Raycast({0, 60, 0}, {0, -1, 0}, hit, 200, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.distance, 60, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 60, 0}, {0, -1, 0}, hit, 200, Physics::kAllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject().name(), "Trigger");
}

TEST(PhysicsRaycast, LayerMaskSelectsWhatTheRayCanHit) {
    QueryScene s;
    struct Case {
        Vec3 origin;
        uint32_t mask;
        const char* expect;  // null: no hit
    } cases[] = {
        {{0, 60, 0}, Bit(kGround) | Bit(kWater), "Ground"},
        {{30, 60, 0}, Bit(kGround) | Bit(kWater), "Water"},
        {{30, 60, 0}, Bit(kWater), "Water"},
        {{0, 60, 0}, Bit(kWater), nullptr},
        {{0, 60, 0}, 0, nullptr},
        {{0, 60, 0}, Physics::kDefaultRaycastLayers, "Trigger"},
    };
    // In the second case both layers are in the mask and both surfaces are at y = 0, so it also
    // settles a tie: the water is the one reported. The last case leaves out the trigger setting,
    // so it shows that triggers are hit by default.
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, {0, -1, 0}, hit, 200, c.mask);
        ASSERT_EQ(got, c.expect != nullptr) << c.mask;
        if (got) {
            EXPECT_EQ(hit.collider->gameObject().name(), c.expect);
        }
    }
}

TEST(PhysicsRaycast, MaxDistanceShortOfTheTargetMisses) {
    QueryScene s;
    // The ground is 60 away, and half a unit either side decides between a miss and a hit.
    EXPECT_FALSE(Physics::Raycast({0, 60, 0}, {0, -1, 0}, 59.5f, Bit(kGround)));
    EXPECT_TRUE(Physics::Raycast({0, 60, 0}, {0, -1, 0}, 60.5f, Bit(kGround)));
}

TEST(PhysicsRaycast, SeesATransformMovedSinceTheLastStep) {
    QueryScene s;
    s.eng.Step(0.02f);
    // No step follows, so the query must pick up the move itself. The old place is checked as
    // well, since a stale copy there would still answer.
    s.water->transform().SetPosition({-30, -0.25f, 0});
    EXPECT_TRUE(Physics::Raycast({-30, 60, 0}, {0, -1, 0}, 200, Bit(kWater)));
    EXPECT_FALSE(Physics::Raycast({30, 60, 0}, {0, -1, 0}, 200, Bit(kWater)));
}

TEST(PhysicsRaycast, SeesAChildColliderCarriedByItsParentSinceTheLastStep) {
    QueryScene s;
    auto* carrier = s.eng.CreateGameObject("Carrier");
    s.water->transform().SetParent(&carrier->transform());
    s.eng.Step(0.02f);
    EXPECT_TRUE(Physics::Raycast({30, 60, 0}, {0, -1, 0}, 200, Bit(kWater)));
    // Only the parent moves; the water's own local position stays as it was. The water lands at x
    // = -30 and then at 10, both well clear of the ray at 30. Two moves in a row show that the
    // first query does not use up the tracking of later ones.
    for (float x : {-60.f, -20.f}) {
        carrier->transform().SetPosition({x, 0, 0});
        EXPECT_TRUE(Physics::Raycast({30 + x, 60, 0}, {0, -1, 0}, 200, Bit(kWater))) << x;
        EXPECT_FALSE(Physics::Raycast({30, 60, 0}, {0, -1, 0}, 200, Bit(kWater))) << x;
    }
}

TEST(PhysicsRaycast, DisabledColliderIsNotHit) {
    QueryScene s;
    // No step lies between the switch and the query, in either direction.
    s.ground->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 60, 0}, {0, -1, 0}, 200, Bit(kGround)));
    s.ground->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 60, 0}, {0, -1, 0}, 200, Bit(kGround)));
}

TEST(PhysicsRaycast, ZeroSizeBoxIsUntouchable) {
    QueryScene s;
    // A size of zero is taken as "no shape" and not as a point that a ray could still meet
    // exactly.
    s.ground->GetComponent<BoxCollider>()->SetSize(Vec3(0));
    s.eng.Step(0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 60, 0}, {0, -1, 0}, 200, Bit(kGround)));
}

// Colliders that rest are not looked at again each step; a change must still reach the
// simulation at the next step.
TEST(PhysicsRaycast, ARestingCollidersNewSettingsTakeEffectAtTheNextStep) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers; the constants
        // they use need no capture.
        void (*change)(GameObject& ground);
    };
    const Case cases[] = {
        {"shrunk to nothing", [](GameObject& g) { g.GetComponent<BoxCollider>()->SetSize(Vec3(0)); }},
        {"centre moved away", [](GameObject& g) { g.GetComponent<BoxCollider>()->SetCenter({0, -500, 0}); }},
        {"made a trigger", [](GameObject& g) { g.GetComponent<BoxCollider>()->SetTrigger(true); }},
        {"moved to another layer", [](GameObject& g) { g.SetLayer(kWater + 1); }},
        {"swapped for a far sphere", [](GameObject& g) {
             // The box has to go as well, or the ray would still hit it. The sphere's top is near
             // y = -299.5, and a ray of 200 from 60 ends at -140.
             g.GetComponent<BoxCollider>()->SetSize(Vec3(0));
             auto* sphere = g.AddComponent<SphereCollider>();
             sphere->SetCenter({0, -300, 0});
             sphere->SetRadius(1);
         }},
    };
    for (const auto& c : cases) {
        QueryScene s;
        // Three quiet steps let the ground count as resting before it is changed.
        for (int i = 0; i < 3; ++i) s.eng.Step(0.02f);
        auto groundHit = [&] {
            // Triggers are ignored here, which is what turns the "made a trigger" case into a miss
            // like the others.
            return Physics::Raycast({0, 60, 0}, {0, -1, 0}, 200, Bit(kGround), QueryTriggerInteraction::Ignore);
        };
        // Without a hit beforehand, the miss after the change would prove nothing.
        ASSERT_TRUE(groundHit()) << c.what;
        c.change(*s.ground);
        s.eng.Step(0.02f);
        EXPECT_FALSE(groundHit()) << c.what;
    }
}

TEST(PhysicsRaycast, BadRayIsLoggedAndHitsNothing) {
    QueryScene s;
    LogCapture log;
    // A direction of zero length and a position that is not a number are refused, with one warning
    // apiece.
    EXPECT_FALSE(Physics::Raycast({0, 60, 0}, {0, 0, 0}, 200));
    EXPECT_FALSE(Physics::Raycast({NAN, 60, 0}, {0, -1, 0}, 200));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(PhysicsRaycast, RaycastAllListsEveryColliderNearestFirst) {
    QueryScene s;
    auto hits = Physics::RaycastAll({0, 60, 0}, {0, -1, 0}, 200, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 2u);
    // The trigger is met at a distance of 48 and the ground at 60.
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Trigger");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Ground");
}

TEST(PhysicsRaycast, HitOnACompoundChildNamesThatChildAndItsBody) {
    QueryScene s;
    auto* deer = s.eng.CreateGameObject("Deer");
    deer->transform().SetPosition({10, 5, 0});
    auto* body = deer->AddComponent<Rigidbody>();
    body->isKinematic = true;
    deer->AddComponent<SphereCollider>();
    auto* antler = s.eng.CreateGameObject("Antler", &deer->transform());
    antler->transform().SetLocalPosition({0, 0, 3});
    // The antler has no body of its own, so it joins the deer's body as one of its shapes. A hit
    // must still name the antler's collider and yet give the deer's body.
    antler->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 20, 3}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.collider->gameObject().name(), "Antler");
    EXPECT_EQ(hit.rigidbody(), body);
    ASSERT_TRUE(Physics::Raycast({10, 20, 0}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.collider->gameObject().name(), "Deer");
}

TEST(PhysicsRaycast, ACompoundChildsLayerIsHeldAgainstTheMaskEvenBeforeTheNextStep) {
    // Queries skip a body none of whose children is on the mask's layers; a child that
    // changed layer since the body was built must still be judged by its layer now.
    constexpr int kAnimal = 10, kObstacle = 11;
    QueryScene s;
    auto* deer = s.eng.CreateGameObject("Deer");
    deer->SetLayer(kAnimal);
    deer->transform().SetPosition({10, 5, 0});
    deer->AddComponent<Rigidbody>()->isKinematic = true;
    deer->AddComponent<SphereCollider>();
    auto* antler = s.eng.CreateGameObject("Antler", &deer->transform());
    antler->SetLayer(kAnimal);
    antler->transform().SetLocalPosition({0, 0, 3});
    antler->AddComponent<BoxCollider>();
    s.eng.Step(0.02f);
    // Asks the same thing with a ray and with a thin sweep and demands the same answer, since both
    // must apply the mask to the child that was met and not just to the body as a whole.
    auto hitsAntler = [&](uint32_t mask) {
        RaycastHit ray, sweep;
        bool r = Physics::Raycast({10, 20, 3}, {0, -1, 0}, ray, 100, mask);
        bool w = Physics::SphereCast({10, 20, 3}, 0.1f, {0, -1, 0}, sweep, 100, mask);
        bool rayOnAntler = r && ray.collider->gameObject().name() == "Antler";
        EXPECT_EQ(rayOnAntler, w && sweep.collider->gameObject().name() == "Antler");
        return rayOnAntler;
    };
    EXPECT_TRUE(hitsAntler(Bit(kAnimal)));
    EXPECT_FALSE(hitsAntler(Bit(kObstacle)));
    // The deer stays on its old layer. The body now has children on two layers, while anything
    // remembered about it from the last step names just one.
    antler->SetLayer(kObstacle);
    EXPECT_TRUE(hitsAntler(Bit(kObstacle))) << "before the step";
    EXPECT_FALSE(hitsAntler(Bit(kAnimal))) << "before the step";
    s.eng.Step(0.02f);
    EXPECT_TRUE(hitsAntler(Bit(kObstacle))) << "after the step";
    EXPECT_FALSE(hitsAntler(Bit(kAnimal))) << "after the step";
    // The body was last stepped with the antler on the obstacle layer, so a query going by that
    // memory would wrongly let it through.
    antler->SetLayer(kAnimal);
    EXPECT_FALSE(hitsAntler(Bit(kObstacle))) << "moved back, before the step";
}

TEST(PhysicsRaycast, MeshColliderIsHitOnItsTriangles) {
    Engine eng;
    auto* rock = eng.CreateGameObject("Rock");
    rock->transform().SetPosition({0, 2, 0});
    // Two triangles form a 2 by 2 square. Their index order makes (second - first) x (third -
    // first) point up, towards the ray. The object's position puts the square at y = 2.
    rock->AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 0.2f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    // x = 3 is beyond the square's edge at 1.
    EXPECT_FALSE(Physics::Raycast({3, 10, 0}, {0, -1, 0}));
}

TEST(PhysicsOverlap, CheckSphereFindsGroundOnlyThroughTheMask) {
    QueryScene s;
    struct Case {
        Vec3 p;
        uint32_t mask;
        QueryTriggerInteraction q;
        bool expect;
    } cases[] = {
        {{0, 0.1f, 0}, Bit(kGround), QueryTriggerInteraction::Ignore, true},
        {{0, 0.3f, 0}, Bit(kGround), QueryTriggerInteraction::Ignore, false},
        {{0, 0.1f, 0}, Bit(kWater), QueryTriggerInteraction::Ignore, false},
        {{0, 10, 0}, Physics::kAllLayers, QueryTriggerInteraction::Ignore, false},
        {{0, 10, 0}, Physics::kAllLayers, QueryTriggerInteraction::Collide, true},
    };
    // The radius is 0.15. At a height of 0.1 the sphere dips 0.05 into the ground, at 0.3 it
    // clears it by 0.15, and at 10 it lies wholly inside the trigger volume, which counts if
    // triggers are asked for.
    for (const Case& c : cases) EXPECT_EQ(Physics::CheckSphere(c.p, 0.15f, c.mask, c.q), c.expect) << c.p.y;
}

TEST(PhysicsOverlap, OverlapSphereReturnsEachTouchedColliderOnce) {
    QueryScene s;
    auto* post = s.eng.CreateGameObject("Post");
    post->transform().SetPosition({1, 1, 0});
    post->AddComponent<CapsuleCollider>();
    // Triggers are included, but the trigger volume begins at y = 8, out of reach of a sphere
    // whose top is at 1.7. The checks below fix the order of the results as well as their number.
    auto found = Physics::OverlapSphere({0, 0.5f, 0}, 1.2f, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().name(), "Ground");
    EXPECT_EQ(found[1]->gameObject().name(), "Post");
}

TEST(PhysicsOverlap, SphereCastStopsAtTheFirstSurface) {
    QueryScene s;
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, 20, Bit(kGround)));
    // The distance is how far the centre travels: from 5 down to one radius above the ground, 5 -
    // 0.5 = 4.5. The reported point is where the surfaces touch, at y = 0.
    EXPECT_NEAR(hit.distance, 4.5f, 0.05f);
    EXPECT_NEAR(hit.point.y, 0, 0.05f);
}

TEST(PhysicsOverlap, ColliderBoundsFollowSizeScaleAndPosition) {
    Engine eng;
    auto* o = eng.CreateGameObject("Box");
    o->transform().SetPosition({1, 2, 3});
    // The scale multiplies the size per axis, so 1, 2 and 3 become 2, 4 and 6. The bounds are read
    // without any step having been taken.
    o->transform().SetLocalScale(2);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(Vec3(1, 2, 3));
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-3f);
    EXPECT_NEAR(b.size().x, 2, 0.02f);
    EXPECT_NEAR(b.size().y, 4, 0.02f);
    EXPECT_NEAR(b.size().z, 6, 0.02f);
}

TEST(PhysicsTerrain, BadHeightFieldIsLoggedAndHasNoShape) {
    Engine eng;
    LogCapture log;
    auto* t = eng.CreateGameObject("Terrain")->AddComponent<TerrainCollider>();
    // A 3 by 3 grid needs nine heights and gets three. It is refused as a whole, with a warning,
    // and leaves nothing for the ray to hit.
    t->SetHeights(3, 3, {0, 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TerrainCollider"));
    EXPECT_FALSE(Physics::Raycast({1, 10, 1}, {0, -1, 0}));
}

TEST(PhysicsQuery, ASpinningColliderKeepsItsSizeAndOneThatGrowsInTinyStepsIsHitAtItsNewSize) {
    Engine eng;
    auto* o = eng.CreateGameObject("Ball");
    o->AddComponent<SphereCollider>()->SetRadius(1);
    // The ball has radius 1, so a ray down at 0.9 from its centre meets it and one at 1.1 does
    // not.
    auto rayAt = [](float x) { return Physics::Raycast({x, 10, 0}, {0, -1, 0}); };
    for (int i = 0; i < 60; ++i) {
        // A rotation must not change a sphere's size, though the scale worked out from a rotated
        // transform can differ from 1 by rounding. The loop queries after each of the sixty turns,
        // so errors that pile up would show.
        o->transform().SetRotation(math::AngleAxis(37.0f * float(i), glm::normalize(Vec3(0.3f, 1, 0.2f))));
        ASSERT_TRUE(rayAt(0.9f)) << i;
        ASSERT_FALSE(rayAt(1.1f)) << i;
    }
    // A hundred thousandths at a time, queried after each: the growth adds up to a tenth.
    for (int i = 0; i < 2000; ++i) {
        // Each change is too small to matter by itself. If the collider were compared with the
        // previous query's scale and not with the one its shape was built for, no single step
        // would look like a change and the shape would stay at its old size. After 2000 steps the
        // scale is 1 + 2000 * 0.00005 = 1.1.
        o->transform().SetLocalScale(1 + 0.00005f * float(i + 1));
        ASSERT_TRUE(rayAt(0.9f)) << i;
    }
    // 1.08 is outside the starting radius and inside the final 1.1, so this hit needs the growth
    // to have arrived.
    EXPECT_TRUE(rayAt(1.08f));
    EXPECT_FALSE(rayAt(1.12f));
}

// The query version lets a caller reuse answers: it must hold while only other layers change,
// and move with anything a query on its layers could meet.
TEST(PhysicsQuery, TheQueryVersionMovesExactlyWhenItsLayersCouldAnswerDifferently) {
    // What is done to the scene, and whether the version for the ground's layer may change because
    // of it.
    struct Case {
        const char* what;
        bool moves;
        void (*change)(QueryScene&, GameObject& animal);
    };
    const Case cases[] = {
        {"a body on another layer falls", false, [](QueryScene& s, GameObject&) { s.eng.Step(0.02f); }},
        {"a collider on another layer moves", false, [](QueryScene& s, GameObject&) {
             s.water->transform().SetPosition({40, -0.25f, 0});
         }},
        {"the ground moves", true, [](QueryScene& s, GameObject&) { s.ground->transform().SetPosition({0, -2, 0}); }},
        {"the ground is resized", true, [](QueryScene& s, GameObject&) {
             s.ground->GetComponent<BoxCollider>()->SetSize(Vec3(50, 1, 50));
             // This change and the falling body are followed by a step; the others must show in
             // the version without one.
             s.eng.Step(0.02f);
         }},
        {"the ground becomes a trigger", true, [](QueryScene& s, GameObject&) {
             s.ground->GetComponent<BoxCollider>()->SetTrigger(true);
         }},
        {"the ground is switched off", true, [](QueryScene& s, GameObject&) {
             s.ground->GetComponent<BoxCollider>()->SetEnabled(false);
         }},
        {"the body joins the ground's layer", true, [](QueryScene&, GameObject& animal) { animal.SetLayer(kGround); }},
    };
    for (const auto& c : cases) {
        // A fresh scene for each case, so no change carries over into the next.
        QueryScene s;
        GameObject* animal = s.eng.CreateGameObject("Animal");
        // The falling body starts on a layer that is neither the ground's nor the water's, so its
        // movement cannot affect an answer about the ground until the last case moves it there.
        animal->SetLayer(kWater + 1);
        animal->transform().SetPosition({-20, 5, 0});
        animal->AddComponent<SphereCollider>();
        animal->AddComponent<Rigidbody>();
        // Lets the first building of shapes settle, which could otherwise move the version by
        // itself.
        for (int i = 0; i < 3; ++i) s.eng.Step(0.02f);
        PhysicsWorld& world = Physics::World();
        const uint64_t before = world.QueryVersion(Bit(kGround));
        // Asking must not count as a change, or a caller could never find its stored answers still
        // good.
        EXPECT_EQ(world.QueryVersion(Bit(kGround)), before) << c.what << ": asked twice";
        c.change(s, *animal);
        // Just the fact of a difference is compared; the size of the jump carries no meaning here.
        EXPECT_EQ(world.QueryVersion(Bit(kGround)) != before, c.moves) << c.what;
    }
}
