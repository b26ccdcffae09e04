/*
 * Checks who is told when contacts start and end in ContactStage, using small fakes in place of a
 * physics world. StageScene joins two colliders to a stage, and its Step() reports their contact
 * and delivers the step's events. The stage calls FakeHooks, which writes each call as text to a
 * shared list, so a test can compare both the calls and their order. The tests also cover
 * colliders that leave, and ids whose slot has been reused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContactStage.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// A stand-in for a physics world's collider, its body and its record.
struct FakeCollider : Component {};
struct FakeBody : Component {};
struct FakeBodySlot {
    FakeBody* body = nullptr;
};
// What the stage needs to know of a collider. `body` may stay null, and Join() fills in `contact`.
struct FakeSlot {
    FakeCollider* collider = nullptr;
    FakeBodySlot* body = nullptr;
    ContactId contact;
};
struct NoCollision {};

// The hooks are static and can hold no state, so they write through this pointer. It is set only
// while a StageScene lives, which means one scene at a time.
std::vector<std::string>* gCalls = nullptr;

struct FakeHooks {
    static constexpr const char* kEnter = "enter";
    static constexpr const char* kExit = "exit";
    static constexpr const char* kCollide = "hit";
    static void Enter(Component& c, FakeCollider& o) { gCalls->push_back(c.gameObject().name() + " enter " + o.gameObject().name()); }
    static void Exit(Component& c, FakeCollider& o) { gCalls->push_back(c.gameObject().name() + " exit " + o.gameObject().name()); }
    static void Collide(Component& c, const NoCollision&) { gCalls->push_back(c.gameObject().name() + " hit"); }
};

using Stage = ContactStage<FakeSlot, FakeCollider, NoCollision, FakeHooks>;

struct StageScene {
    Engine eng;
    Stage stage;
    std::vector<std::string> calls;
    FakeSlot zone, deer;
    StageScene() {
        gCalls = &calls;
        zone.collider = eng.CreateGameObject("Zone")->AddComponent<FakeCollider>();
        deer.collider = eng.CreateGameObject("Deer")->AddComponent<FakeCollider>();
        // The zone joins first, and its calls come first in the expected lists.
        stage.Join(zone);
        stage.Join(deer);
    }
    ~StageScene() { gCalls = nullptr; }
    void Step(bool touching) {
        // The report has to come before the events are taken, or the contact would count for the
        // next step. `true` marks a trigger pair, which leads to enter and exit calls.
        if (touching) stage.tracker().Report(zone.contact, deer.contact, true);
        Stage::Deliver(stage.TakeStepEvents([](Stage::Event&, const ContactPair&) {}));
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST(ContactStage, BothSidesHearAnEnterAndTheExitOfASideThatLeft) {
    StageScene s;
    s.Step(true);
    s.stage.Leave(s.deer);
    s.Step(true);  // still overlapping in the library, but the deer has left
    // The second step brings the exits and no new enters, because a report with an id that has
    // left is ignored.
    EXPECT_EQ(s.calls, (Strings{"Zone enter Deer", "Deer enter Zone", "Zone exit Deer", "Deer exit Zone"}));
}

TEST(ContactStage, ABodyOnAnotherObjectHearsItsCollidersContacts) {
    StageScene s;
    // `deer` will point at this local, so it must outlive the step.
    FakeBodySlot herd{s.eng.CreateGameObject("Herd")->AddComponent<FakeBody>()};
    s.deer.body = &herd;
    s.Step(true);
    // The deer's body sits on another object, so Herd hears the enter too. The zone has no body,
    // and only its own object is told.
    EXPECT_EQ(s.calls, (Strings{"Zone enter Deer", "Deer enter Zone", "Herd enter Zone"}));
}

TEST(ContactStage, HeldExitsOfADestroyedColliderGoOutAtOnceAndOnlyOnce) {
    StageScene s;
    s.Step(true);
    // Drops the enter calls, so that the list holds nothing but exits from here on.
    s.calls.clear();
    s.stage.Leave(s.deer);
    s.stage.DeliverHeldExits(*s.deer.collider);
    EXPECT_EQ(s.calls, (Strings{"Zone exit Deer", "Deer exit Zone"}));
    // The exits went out early, so this step must not send them again: the count stays at 2.
    s.Step(false);
    EXPECT_EQ(s.calls.size(), 2u);
}

TEST(ContactStage, AStaleIdNeverResolvesToTheColliderNowInItsSlot) {
    StageScene s;
    ContactId old = s.deer.contact;
    s.stage.Leave(s.deer);
    s.Step(false);  // the slot is free from here on
    FakeSlot fawn;
    fawn.collider = s.eng.CreateGameObject("Fawn")->AddComponent<FakeCollider>();
    s.stage.Join(fawn);
    // The test only means something if the fawn really got the deer's old slot.
    ASSERT_EQ(fawn.contact.index, old.index);
    // Same index, different id: the old one still leads to the deer while the fawn holds the slot.
    EXPECT_EQ(s.stage.Resolve(old).collider.Get(), s.deer.collider);
    EXPECT_EQ(s.stage.Resolve(fawn.contact).collider.Get(), fawn.collider);
    s.stage.Leave(fawn);
    // Once the fawn has left as well, the old id leads to nothing, and not to the fawn.
    EXPECT_EQ(s.stage.Resolve(old).collider.Get(), nullptr);
}
