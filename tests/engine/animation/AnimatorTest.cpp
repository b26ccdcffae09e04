/*
 * Drives animators through real engine steps and checks the state they reach, their normalised
 * time, the events they fire and the warnings they log. Each test fills a controller with
 * parameters, states and transitions, puts it on an object, sets parameters and then steps,
 * because a transition is taken in a step and not when its parameter is set. Expected times follow
 * from the step length and the state's length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
// With this step a state of length 1 gains 1/60 of normalised time per step, so 45 steps bring it
// to 0.75.
constexpr float kDt = 1.0f / 60.0f;

using P = AnimatorParameterType;
using M = AnimatorConditionMode;

// Unless told otherwise a state lasts one second, loops and has no tag, so a test spells out only
// what matters to it.
AnimatorStateDef State(std::string name, float length = 1, bool loop = true, std::string tag = {}) {
    AnimatorStateDef s;
    s.name = std::move(name);
    s.tag = std::move(tag);
    s.length = length;
    s.loop = loop;
    return s;
}

// An empty from means the transition may start in any state. The zero duration switches at once
// without a fade; tests of fades and exit times change the result before using it.
AnimatorTransitionDef Go(std::string from, std::string to, std::vector<AnimatorCondition> conditions = {}) {
    AnimatorTransitionDef t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = 0;
    return t;
}

Animator* MakeAnimator(Engine& eng, std::shared_ptr<AnimatorController> c) {
    return eng.CreateGameObject("deer")->AddComponent<Animator>(std::move(c));
}
} // namespace

TEST(Animator, StringToHashIsStableAndTellsNamesApart) {
    // Pinned to a number, so a change of the hash function shows up here.
    EXPECT_EQ(Animator::StringToHash("Speed"), 174817312);
    EXPECT_EQ(Animator::StringToHash("Attack"), Animator::StringToHash(std::string("Attack")));
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("Turn"));
}

TEST(Animator, ParametersReadBackByNameOrHashAndUnknownOnesReadAsZero) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    // The values after the kind are the float, int and bool defaults in that order, which is why
    // Rnd starts at 3 and Running needs two zeros before its true.
    c->parameters = {{"Speed", P::Float, 0.5f}, {"Rnd", P::Int, 0, 3}, {"Running", P::Bool, 0, 0, true}};
    c->states = {State("Idle")};
    auto* a = MakeAnimator(eng, c);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("Rnd")), 3);
    EXPECT_TRUE(a->GetBool("Running"));
    // Written by hash and read by name below: both must reach the same parameter.
    a->SetFloat(Animator::StringToHash("Speed"), 2.5f);
    a->SetInteger("Rnd", 1);
    a->SetBool("Running", false);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(a->GetInteger("Rnd"), 1);
    EXPECT_FALSE(a->GetBool("Running"));
    EXPECT_FLOAT_EQ(a->GetFloat("Nothing"), 0.0f);
    EXPECT_EQ(a->GetInteger("Nothing"), 0);
}

// One condition with a setter that leaves it unmet and one that meets it; the label becomes the
// test's name.
struct ConditionCase {
    const char* label;
    AnimatorParameterDef param;
    AnimatorCondition condition;
    std::function<void(Animator&)> makeFalse;
    std::function<void(Animator&)> makeTrue;
};

class AnimatorTransitionCondition : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(AnimatorTransitionCondition, TransitionWaitsForItsConditionThenTakesIt) {
    const auto& tc = GetParam();
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {tc.param};
    c->states = {State("Idle"), State("Walk")};
    c->transitions = {Go("Idle", "Walk", {tc.condition})};
    auto* a = MakeAnimator(eng, c);

    tc.makeFalse(*a);
    // Several steps, so a transition that merely came late would be caught too.
    eng.StepFrames(3, kDt);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    tc.makeTrue(*a);
    // Once the condition is met, a single step has to be enough.
    eng.Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
}

// Greater and Less are strict, so their unmet value is the threshold itself: 0.1 is not greater
// than 0.1. The Less and IsFalse cases start from a default that fails the condition, where a
// plain zero or false would already meet it.
INSTANTIATE_TEST_SUITE_P(
    EachKind, AnimatorTransitionCondition,
    ::testing::Values(
        ConditionCase{"FloatGreater", {"Speed", P::Float}, {"Speed", M::Greater, 0.1f},
                      [](Animator& a) { a.SetFloat("Speed", 0.1f); }, [](Animator& a) { a.SetFloat("Speed", 0.2f); }},
        ConditionCase{"FloatLess", {"Speed", P::Float, 1}, {"Speed", M::Less, 0.5f},
                      [](Animator& a) { a.SetFloat("Speed", 0.5f); }, [](Animator& a) { a.SetFloat("Speed", 0.4f); }},
        ConditionCase{"IntEquals", {"Rnd", P::Int}, {"Rnd", M::Equals, 2},
                      [](Animator& a) { a.SetInteger("Rnd", 1); }, [](Animator& a) { a.SetInteger("Rnd", 2); }},
        ConditionCase{"IntGreater", {"Rnd", P::Int}, {"Rnd", M::Greater, 2},
                      [](Animator& a) { a.SetInteger("Rnd", 2); }, [](Animator& a) { a.SetInteger("Rnd", 3); }},
        ConditionCase{"IntLess", {"Rnd", P::Int, 0, 5}, {"Rnd", M::Less, 2},
                      [](Animator& a) { a.SetInteger("Rnd", 2); }, [](Animator& a) { a.SetInteger("Rnd", 1); }},
        ConditionCase{"BoolTrue", {"Running", P::Bool}, {"Running", M::IsTrue},
                      [](Animator& a) { a.SetBool("Running", false); }, [](Animator& a) { a.SetBool("Running", true); }},
        ConditionCase{"BoolFalse", {"Running", P::Bool, 0, 0, true}, {"Running", M::IsFalse},
                      [](Animator& a) { a.SetBool("Running", true); }, [](Animator& a) { a.SetBool("Running", false); }},
        ConditionCase{"TriggerSet", {"Jump", P::Trigger}, {"Jump", M::IsTrue},
                      [](Animator& a) { a.ResetTrigger("Jump"); }, [](Animator& a) { a.SetTrigger("Jump"); }}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(Animator, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Attack", P::Trigger}};
    c->states = {State("Idle"), State("Bite", 0.5f, false, "Action")};
    auto back = Go("Bite", "Idle");
    // Without a condition, the exit time alone brings the bite back to Idle once it has played
    // through, after about 30 steps; the wait below allows 60.
    back.hasExitTime = true;
    back.exitTime = 1;
    c->transitions = {Go("Idle", "Bite", {{"Attack", M::IsTrue}}), back};
    auto* a = MakeAnimator(eng, c);

    a->SetTrigger("Attack");
    eng.Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "Bite");
    // GetBool on a trigger tells whether it is still pending.
    EXPECT_FALSE(a->GetBool("Attack"));
    // Back in Idle after the bite, the used trigger must not start a second one.
    ASSERT_TRUE(eng.StepUntil([&] { return a->CurrentStateName() == "Idle"; }, 60, kDt));
    // A trigger left pending would start the bite again within these steps.
    eng.StepFrames(10, kDt);
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    // A trigger reset before the animator runs never fires.
    a->SetTrigger("Attack");
    a->ResetTrigger("Attack");
    eng.Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST(Animator, AnyStateTransitionReachesTaggedStateFromWherever) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Death", P::Trigger}, {"Speed", P::Float}};
    c->states = {State("Idle"), State("Walk"), State("Dead", 1, false, "Death")};
    c->transitions = {Go("Idle", "Walk", {{"Speed", M::Greater, 0.1f}}), Go("", "Dead", {{"Death", M::IsTrue}})};
    auto* a = MakeAnimator(eng, c);
    // Walk is entered first, so that Dead is reached from a state with no transition of its own to
    // it.
    a->SetFloat("Speed", 1);
    eng.Step(kDt);
    ASSERT_EQ(a->CurrentStateName(), "Walk");
    a->SetTrigger("Death");
    eng.Step(kDt);
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsTag("Death"));
    EXPECT_TRUE(info.IsName("Dead"));
    EXPECT_FALSE(info.IsTag("Locomotion"));
    // Any-state transitions do not restart the state they lead to.
    a->SetTrigger("Death");
    // Half a second brings Dead to about 0.5. If the pending trigger restarted it in every step,
    // the time would stay near 0.
    eng.StepFrames(30, kDt);
    EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
}

TEST(Animator, EventFiresOncePerLoopAtItsNormalisedTime) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    auto s = State("Bite", 1.0f, true);
    s.events = {{0.5f, "AttackStart"}};
    c->states = {s};
    auto* a = MakeAnimator(eng, c);
    std::vector<float> firedAt;
    auto sub = a->animationEvent.Subscribe([&](std::string name) {
        EXPECT_EQ(name, "AttackStart");
        // The normalised time here is not wrapped: its whole part counts finished loops.
        firedAt.push_back(a->GetCurrentAnimatorStateInfo().normalizedTime);
    });
    eng.StepFrames(180, kDt);  // three loops
    ASSERT_EQ(firedAt.size(), 3u);
    // The expected times are 0.5, 1.5 and 2.5. An event fires in the step that reaches its time,
    // hence the tolerance of one step.
    for (size_t i = 0; i < firedAt.size(); ++i) EXPECT_NEAR(firedAt[i], float(i) + 0.5f, kDt);
}

TEST(Animator, EventAtStartFiresOnEntryAndNonLoopingStateFiresOnlyOnce) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    auto s = State("Eat", 0.5f, false);
    // The two ends are the edge cases: time 0 is never crossed from below, and time 1 is where a
    // state that does not loop stops.
    s.events = {{0.0f, "Begin"}, {1.0f, "End"}};
    c->states = {s};
    auto* a = MakeAnimator(eng, c);
    std::vector<std::string> fired;
    auto sub = a->animationEvent.Subscribe([&](std::string n) { fired.push_back(n); });
    // Two seconds are four times the state's length, enough for a repeated event to show.
    eng.StepFrames(120, kDt);
    EXPECT_EQ(fired, (std::vector<std::string>{"Begin", "End"}));
}

TEST(Animator, ExitTimeTransitionLeavesAtTheExitTimeAndNotBefore) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Ready", P::Bool}};
    c->states = {State("Jump", 1.0f, false), State("Land"), State("Idle")};
    auto exit = Go("Jump", "Land");
    exit.hasExitTime = true;
    // The exit point falls on step 48, between the checks after 45 and 51 steps.
    exit.exitTime = 0.8f;
    c->transitions = {exit};
    auto* a = MakeAnimator(eng, c);
    eng.StepFrames(45, kDt);  // 0.75
    EXPECT_EQ(a->CurrentStateName(), "Jump");
    eng.StepFrames(6, kDt);  // 0.85
    EXPECT_EQ(a->CurrentStateName(), "Land");
}

TEST(Animator, ExitTimeWithConditionOnLoopingStateWaitsForTheNextLoop) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Ready", P::Bool}};
    c->states = {State("Walk", 1.0f, true), State("Stop")};
    auto exit = Go("Walk", "Stop", {{"Ready", M::IsTrue}});
    exit.hasExitTime = true;
    // On a looping state the exit point returns in every loop, here at 0.5, 1.5 and so on. Ready
    // becomes true at 0.6, so the next chance is 1.5; just testing whether the time is past 0.5
    // would leave at once.
    exit.exitTime = 0.5f;
    c->transitions = {exit};
    auto* a = MakeAnimator(eng, c);
    eng.StepFrames(36, kDt);  // 0.6: past this loop's exit point
    a->SetBool("Ready", true);
    eng.StepFrames(48, kDt);  // 1.4
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    eng.StepFrames(12, kDt);  // 1.6
    EXPECT_EQ(a->CurrentStateName(), "Stop");
}

TEST(Animator, CrossFadeReportsPreviousStateAndRisingWeight) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Speed", P::Float}};
    c->states = {State("Idle", 2.0f), State("Run", 0.5f, true, "Locomotion")};
    auto t = Go("Idle", "Run", {{"Speed", M::Greater, 1}});
    t.duration = 0.5f;
    c->transitions = {t};
    auto* a = MakeAnimator(eng, c);
    a->SetFloat("Speed", 3);
    // This step takes the transition; the fade is measured from here.
    eng.Step(kDt);
    eng.StepFrames(15, kDt);  // 0.25 s into the fade
    auto head = a->PlayHead();
    // During a fade the target already counts as the current state, and the one being left is
    // reported as the previous.
    EXPECT_EQ(head.stateName, "Run");
    EXPECT_EQ(head.tag, "Locomotion");
    EXPECT_EQ(head.previousStateName, "Idle");
    // 0.25 s of a 0.5 s fade gives a weight of 0.5; one step more or less shifts it by about 0.03,
    // which the tolerance covers.
    EXPECT_NEAR(head.weight, 0.5f, 0.05f);
    EXPECT_TRUE(a->IsInTransition());
    // Now 35 steps, about 0.58 s, have passed since the transition, so the fade is over and the
    // previous state is dropped.
    eng.StepFrames(20, kDt);
    head = a->PlayHead();
    EXPECT_TRUE(head.previousStateName.empty());
    EXPECT_FLOAT_EQ(head.weight, 1.0f);
    EXPECT_GE(head.normalizedTime, 0.0f);
    EXPECT_LT(head.normalizedTime, 1.0f);  // wrapped: Run has looped more than once
}

// Pairs an update mode with whether its clock keeps running while the game's time scale is zero.
struct ModeCase {
    AnimatorUpdateMode mode;
    bool runsAtTimeScaleZero;
};
class AnimatorUpdateModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(AnimatorUpdateModes, TimeScaleZeroFreezesOnlyScaledModes) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    // Ten seconds long, so 60 steps add 0.1 and the state does not loop during the test.
    c->states = {State("Idle", 10.0f)};
    auto* a = MakeAnimator(eng, c);
    a->updateMode = GetParam().mode;
    // The time scale is static, not part of this engine object. Setting it back to 1 below serves
    // the second half and keeps zero from reaching later tests.
    Time::SetTimeScale(0);
    eng.StepFrames(60, kDt);
    float t = a->GetCurrentAnimatorStateInfo().normalizedTime;
    if (GetParam().runsAtTimeScaleZero) EXPECT_NEAR(t, 0.1f, 0.01f);
    else EXPECT_FLOAT_EQ(t, 0.0f);
    Time::SetTimeScale(1);
    eng.StepFrames(60, kDt);
    // At scale 1 every mode must move on, by about 0.1; half of that is asked for.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, t + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimatorUpdateModes,
                         ::testing::Values(ModeCase{AnimatorUpdateMode::Normal, false},
                                           ModeCase{AnimatorUpdateMode::UnscaledTime, true},
                                           ModeCase{AnimatorUpdateMode::AnimatePhysics, false}));

TEST(Animator, SpeedFactorScalesPlaybackAndDisabledAnimatorHolds) {
    Engine eng;
    auto c = std::make_shared<AnimatorController>();
    c->states = {State("Idle", 10.0f)};
    auto* a = MakeAnimator(eng, c);
    a->speed = 2;
    eng.StepFrames(60, kDt);
    // One second at double speed plays two of the ten seconds, giving 0.2.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 0.01f);
    a->SetEnabled(false);
    eng.StepFrames(60, kDt);
    // Disabling holds the position; it neither resets nor goes on.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 0.01f);
}

TEST(Animator, BadControllerDataIsLoggedNotFatal) {
    Engine eng;
    // The capture has to exist before the animator, since three of the warnings are expected
    // before the first step.
    LogCapture log;
    auto c = std::make_shared<AnimatorController>();
    c->states = {State("Idle")};
    // One transition leads to a state that does not exist, the other asks for an undeclared
    // parameter. Neither may be taken.
    c->transitions = {Go("Idle", "Nowhere"), Go("Idle", "Idle", {{"Missing", M::IsTrue}})};
    c->defaultState = "Ghost";
    auto* a = MakeAnimator(eng, c);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ghost"));
    a->Play("Nope");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
    eng.StepFrames(5, kDt);
    // The unknown default state falls back to the controller's only state, and the failed Play
    // leaves it there.
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    // With no controller, setting a trigger and stepping must still work, and the state name stays
    // empty.
    auto* empty = eng.CreateGameObject("bare")->AddComponent<Animator>();
    empty->SetTrigger("Jump");
    eng.StepFrames(2, kDt);
    EXPECT_TRUE(empty->CurrentStateName().empty());
}

TEST(Animator, ConditionsReadTheirOwnParameterWhetherDeclaredLaterOrAfterAControllerSwap) {
    Engine eng;
    LogCapture log;
    auto first = std::make_shared<AnimatorController>();
    first->parameters = {{"Attack", P::Trigger}, {"Speed", P::Float}};
    first->states = {State("Idle"), State("Run"), State("Bite")};
    // Late is deliberately absent from the parameters: its condition stays false until SetBool
    // below introduces it.
    first->transitions = {Go("Idle", "Run", {{"Speed", M::Greater, 0.5f}}), Go("Run", "Bite", {{"Late", M::IsTrue}})};
    auto* a = MakeAnimator(eng, first);
    // Attack comes first in the list and is set, while Speed is still 0. A condition reading the
    // wrong place would leave Idle here.
    a->SetTrigger("Attack");
    eng.StepFrames(3, kDt);
    EXPECT_EQ(a->CurrentStateName(), "Idle") << "another parameter's value";
    a->SetFloat("Speed", 1);
    eng.Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    eng.StepFrames(3, kDt);
    EXPECT_EQ(a->CurrentStateName(), "Run") << "an undeclared parameter reads as false";
    a->SetBool("Late", true);
    eng.Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "Bite") << "a parameter first set after the controller was read";

    // The same name at another place among the parameters.
    auto second = std::make_shared<AnimatorController>();
    // Speed moves from second to third place. A position remembered from the first controller
    // would now read Pad, which stays 0, and the last check would fail.
    second->parameters = {{"Other", P::Float}, {"Pad", P::Float}, {"Speed", P::Float}};
    second->states = {State("Idle"), State("Run")};
    second->transitions = {Go("Idle", "Run", {{"Speed", M::Greater, 0.5f}})};
    // The animator was in Bite, which the new controller lacks, so it starts over in Idle.
    a->SetController(second);
    a->SetFloat("Other", 1);
    eng.StepFrames(3, kDt);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetFloat("Speed", 1);
    eng.Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "Run");
}
