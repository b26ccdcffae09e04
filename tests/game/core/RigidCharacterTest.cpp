/*
 * Builds a physics-driven character on flat ground and checks how it walks, turns, strikes, jumps
 * and takes damage at 60 steps a second. The fixture lets the character settle before a test
 * begins. Tests then set the stick, strike or jump on the character, step the engine, and read the
 * transform, animator state or target hits. The last test makes its own engine and a character
 * with player input, so there the values travel from the virtual controls to the character.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Character.h"
#include "game/core/CharacterDamager.h"
#include "game/core/CharacterStats.h"
#include "game/core/ChracterAnimator.h"
#include "game/core/Layers.h"
#include "game/core/PlayerInput.h"
#include "game/scenes/BiteDummy.h"
#include "game/scenes/RigidCharacterBuilder.h"

using namespace Fernwick::Game;
using engine::Vec3;

namespace {

constexpr float kDt = 1 / 60.f;

// Flat ground, the character at the origin facing +z, and practice targets placed on demand.
class RigidCharacter : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* ground = eng.CreateGameObject("Ground");
        ground->SetLayer(Layers::Ground);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->SetSize({200, 1, 200});
        // A box one unit high centred at -0.5 has its top at y = 0, the height at which the
        // targets stand.
        box->SetCenter({0, -0.5f, 0});
        // Player input writes the axes itself, so it is left out here to keep it from overwriting
        // the values a test sets.
        parts = BuildRigidCharacter(eng, {0, 0.02f, 0}, /*withInput=*/false);
        eng.StepFrames(30, kDt);  // settles on the ground
    }
    Character& body() { return *parts.character; }
    BiteDummy* Target(Vec3 at, float health = 30) {
        // The scope stays open until the return, so layer, position, collider and health are all
        // set before the build ends.
        engine::Engine::BuildScope scope(eng);
        engine::GameObject* go = eng.CreateGameObject("Target");
        go->SetLayer(Layers::Animal);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({0.8f, 1, 0.8f});
        box->SetCenter({0, 0.5f, 0});
        // A kinematic body is not pushed by contacts or gravity, so a target stays where the test
        // put it.
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* dummy = go->AddComponent<BiteDummy>();
        dummy->maxHealth = dummy->health = health;
        dummy->standUpAfter = 1000;
        return dummy;
    }
    float Yaw() const { return engine::math::EulerAngles(parts.root->transform().rotation()).y; }
    Vec3 Pos() const { return parts.root->transform().position(); }

    engine::Engine eng;
    RigidCharacterParts parts;
};

TEST_F(RigidCharacter, WalksForwardAtItsSpeedAndTurnsNinetyDegreesASecondAtFullStick) {
    ASSERT_TRUE(body().grounded);
    body().SetVertical(1);
    eng.StepFrames(60, kDt);
    // Sixty steps make one second, so the distance covered should equal the speed; the tolerance
    // leaves room for getting up to pace.
    EXPECT_NEAR(Pos().z, parts.stats->Speed(), 0.5f);
    EXPECT_NEAR(Pos().x, 0, 0.05f);
    EXPECT_EQ(parts.animator->state(), ChracterAnimator::State::Move);
    body().SetVertical(0);
    body().SetHorizontal(1);
    const float yaw = Yaw();
    eng.StepFrames(30, kDt);
    // The remainder folds the difference into -180 to 180, so a turn across the 0/360 seam still
    // reads correctly. Half a second at 90 degrees a second gives 45.
    EXPECT_NEAR(std::remainder(Yaw() - yaw, 360.0f), 45, 3);
}

TEST_F(RigidCharacter, StickDeadZonesDecideBetweenIdleMovingAndTurning) {
    struct Case {
        float h, v;
        ChracterAnimator::State state;
        bool turns;
        bool advances;
    };
    // The rows bracket two thresholds: movement starts somewhere between 0.15 and 0.22, turning
    // between 0.22 and 0.3. A stick at 0.22 therefore plays the move state while the body neither
    // turns nor advances.
    for (Case c : {Case{0.15f, 0.15f, ChracterAnimator::State::Idle, false, false},
                   Case{0.22f, 0, ChracterAnimator::State::Move, false, false},
                   Case{0.3f, 0, ChracterAnimator::State::Move, true, false},
                   Case{0, 0.5f, ChracterAnimator::State::Move, false, true}}) {
        const Vec3 start = Pos();
        const float yaw = Yaw();
        body().SetHorizontal(c.h);
        body().SetVertical(c.v);
        eng.StepFrames(30, kDt);
        EXPECT_EQ(parts.animator->state(), c.state) << c.h << ", " << c.v;
        EXPECT_EQ(std::abs(std::remainder(Yaw() - yaw, 360.0f)) > 1, c.turns) << c.h << ", " << c.v;
        EXPECT_EQ(glm::length(Pos() - start) > 0.3f, c.advances) << c.h << ", " << c.v;
        // The stick is released and ten steps pass so that one row's motion does not leak into the
        // next, which takes its own start position and yaw.
        body().SetHorizontal(0);
        body().SetVertical(0);
        eng.StepFrames(10, kDt);
    }
}

TEST_F(RigidCharacter, AStrikeHitsTheFirstLivingTargetOnceAndTheHalfSecondAfterItHoldsTheBody) {
    BiteDummy* first = Target({0, 0, 1.4f});
    BiteDummy* second = Target({0.5f, 0, 1.6f});
    // The damager's list fills while the engine steps, so the targets need a few steps before a
    // strike can find them.
    eng.StepFrames(3, kDt);
    ASSERT_EQ(parts.damager->damagables.size(), 2u);
    body().SetAttack(true);
    eng.Step(kDt);
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(second->hits, 0);
    EXPECT_FLOAT_EQ(first->health, 30 - parts.stats->Damage());
    EXPECT_EQ(parts.animator->state(), ChracterAnimator::State::Attack);
    // Inside the cooldown: a second strike, the stick and a jump are all ignored.
    body().SetAttack(true);
    body().SetVertical(1);
    body().SetJump(true);
    const Vec3 at = Pos();
    // The strike took one step, and these 20 bring the total to 21/60 = 0.35 s, still inside the
    // half second.
    eng.StepFrames(20, kDt);
    EXPECT_EQ(first->hits, 1);
    EXPECT_LT(glm::length(Pos() - at), 0.05f);
    // Stick and jump are let go before the hold ends so that the strike alone is pending; a jump
    // would put the character in the air, where strikes wait. The 15 steps that follow reach 36/60
    // = 0.6 s.
    body().SetVertical(0);
    body().SetJump(false);
    eng.StepFrames(15, kDt);  // the held strike lands once the half second is over
    EXPECT_EQ(first->hits, 2);
}

TEST_F(RigidCharacter, DeadTargetsAreSkippedAndDroppedWhenNoneIsLeftAlive) {
    BiteDummy* a = Target({0, 0, 1.4f}, 10);
    BiteDummy* b = Target({0.5f, 0, 1.6f}, 10);
    eng.StepFrames(3, kDt);
    // Each blow of 15 kills a target of 10 health. The first call kills a, the second passes over
    // it and kills b, and the list still holds both. The third finds nobody alive and empties it.
    parts.damager->Attack(&body(), 15);
    EXPECT_TRUE(a->IsDead());
    parts.damager->Attack(&body(), 15);
    EXPECT_TRUE(b->IsDead()) << "the dead first target is skipped";
    EXPECT_EQ(parts.damager->damagables.size(), 2u);
    parts.damager->Attack(&body(), 15);
    EXPECT_TRUE(parts.damager->damagables.empty());
}

TEST_F(RigidCharacter, ADestroyedTargetInReachIsNeverStruck) {
    BiteDummy* a = Target({0, 0, 1.4f});
    eng.StepFrames(3, kDt);
    ASSERT_EQ(parts.damager->damagables.size(), 1u);
    eng.Destroy(&a->gameObject());
    // This step gives the destruction a frame to take effect before the damager walks its list.
    eng.Step(kDt);
    parts.damager->Attack(&body(), 15);  // must not call through a dead pointer
    EXPECT_TRUE(parts.damager->damagables.empty());
}

TEST_F(RigidCharacter, JumpsOnlyFromTheGroundAndAgainOnlyAfterTheCooldown) {
    body().SetJump(true);
    eng.Step(kDt);
    EXPECT_TRUE(body().justJumped);
    EXPECT_EQ(parts.animator->state(), ChracterAnimator::State::InAir);
    eng.StepFrames(10, kDt);
    EXPECT_GT(Pos().y, 0.3f);
    EXPECT_FALSE(body().grounded);
    body().SetJump(true);  // in the air: held until the ground is back and the cooldown over
    eng.StepFrames(30, kDt);
    EXPECT_TRUE(body().justJumped);
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
        eng.Step(kDt);
        // The peak is kept from every step because the character may be back on the ground when
        // the loop ends.
        highest = std::max(highest, Pos().y);
    }
    EXPECT_GT(highest, 0.3f) << "the second jump came once it was allowed";
}

TEST_F(RigidCharacter, AStrikeInTheAirWaitsForTheGround) {
    BiteDummy* t = Target({0, 0, 1.4f});
    eng.StepFrames(3, kDt);
    body().SetJump(true);
    eng.StepFrames(5, kDt);
    ASSERT_FALSE(body().grounded);
    body().SetAttack(true);
    eng.Step(kDt);
    EXPECT_EQ(t->hits, 0);
    // Waits at most 120 steps, or two seconds, and stops on the step in which the hit lands, so
    // the grounded check below looks at that moment.
    ASSERT_TRUE(eng.StepUntil([&] { return t->hits > 0; }, 120, kDt));
    EXPECT_TRUE(body().grounded);
}

TEST_F(RigidCharacter, HitsCanTakeHealthBelowZeroAndHealingStopsAtTheMaximum) {
    body().GetHit(nullptr, 500);
    EXPECT_LT(parts.stats->Health(), 0);
    EXPECT_TRUE(body().IsDead());
    // Healing also works from below zero on a dead body, and the surplus is cut off at the
    // maximum.
    body().AddHealth(1000);
    EXPECT_FLOAT_EQ(parts.stats->Health(), parts.stats->MaxHealth());
}

TEST(RigidCharacterInput, ThePausedGameSendsZeroAxesAndButtonsLastOneFrame) {
    engine::Engine eng;
    RigidCharacterParts parts = BuildRigidCharacter(eng, {0, 0, 0});
    engine::Input::SetVirtualAxis("Vertical", 1);
    eng.StepFrames(30, kDt);
    EXPECT_GT(parts.character->Vertical(), 0.5f);
    engine::Time::SetTimeScale(0);
    // The engine still steps at time scale zero, and the virtual axis is still at 1, so the zeros
    // come from the input component itself.
    eng.Step(kDt);
    EXPECT_EQ(parts.character->Vertical(), 0);
    EXPECT_EQ(parts.character->Horizontal(), 0);
    engine::Time::SetTimeScale(1);
    engine::Input::SetVirtualAxis("Vertical", 0);
    engine::Input::PressButton("Fire1");
    eng.Step(kDt);
    EXPECT_TRUE(parts.input->controlableUnit == parts.character);
    // The press may still be waiting on the character or already have been used up as a strike
    // within the same step, so either flag will do.
    EXPECT_TRUE(parts.character->Attack() || parts.character->justAttacked);
    engine::Input::ReleaseButton("Fire1");
    eng.Step(kDt);
    EXPECT_FALSE(parts.character->Attack());
}

} // namespace
