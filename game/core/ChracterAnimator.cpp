/*
 * Translates a character state into animator parameters and builds the state graph that those
 * parameters drive. SetState writes the parameters, and the transitions made in DefaultController
 * react to them. Start fetches the control source and, if none was assigned, the animator; without
 * an animator SetState just records the state. The names SetState writes must match those declared
 * in the controller.
 */
#include "game/core/ChracterAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"
#include "game/core/IControlable.h"

namespace Fernwick::Game {

namespace {
const int kRnd = engine::Animator::StringToHash("Rnd");
const int kSpeed = engine::Animator::StringToHash("Speed");
const int kTurn = engine::Animator::StringToHash("Turn");
const int kAttacking = engine::Animator::StringToHash("Attacking");
const int kRunning = engine::Animator::StringToHash("Running");
const int kJumping = engine::Animator::StringToHash("Jumping");
const int kDeath = engine::Animator::StringToHash("Death");
const int kAttack = engine::Animator::StringToHash("Attack");
const int kGetHit = engine::Animator::StringToHash("GetHit");
const int kRun = engine::Animator::StringToHash("Run");
const int kJump = engine::Animator::StringToHash("Jump");
[[maybe_unused]] const int kDead = engine::Animator::StringToHash("Dead");
} // namespace

std::shared_ptr<const engine::AnimatorController> ChracterAnimator::DefaultController() {
    // Built on the first call and shared by later callers, which is why it is handed out as const.
    static const std::shared_ptr<const engine::AnimatorController> shared = [] {
        using namespace engine;
        using M = AnimatorConditionMode;
        using P = AnimatorParameterType;
        auto c = std::make_shared<AnimatorController>();
        // The transitions below test only Death, Attack, GetHit, Jump and Running. The other
        // parameters are declared for SetState to write and do not choose a state in this graph.
        c->parameters = {{"Rnd", P::Int},       {"Speed", P::Float},    {"Turn", P::Float},   {"Attacking", P::Bool},
                         {"Running", P::Bool},  {"Jumping", P::Bool},   {"Death", P::Bool},   {"Attack", P::Trigger},
                         {"GetHit", P::Trigger}, {"Run", P::Trigger},   {"Jump", P::Trigger}};
        c->states = {{"Idle", "Idle", 1.2f, 1, true, {}},      {"Run", "Run", 0.7f, 1, true, {}},
                     {"Attack", "Attack", 0.5f, 1, false, {}}, {"Jump", "Jump", 0.8f, 1, false, {}},
                     {"Hit", "Hit", 0.35f, 1, false, {}},      {"Death", "Death", 1.2f, 1, false, {}}};
        c->defaultState = "Idle";
        auto go = [&](const char* from, const char* to, std::vector<AnimatorCondition> when, bool exit = false) {
            AnimatorTransitionDef t;
            t.from = from;
            t.to = to;
            t.conditions = std::move(when);
            t.hasExitTime = exit;
            t.duration = 0.1f;
            c->transitions.push_back(std::move(t));
        };
        // These four name no source state and are the only ways into Death, Attack, Hit and Jump.
        go("", "Death", {{"Death", M::IsTrue}});
        go("", "Attack", {{"Attack", M::IsTrue}});
        go("", "Hit", {{"GetHit", M::IsTrue}});
        go("", "Jump", {{"Jump", M::IsTrue}});
        // Idle and Run follow the Running flag alone, so SetState must keep it current in both
        // directions.
        go("Idle", "Run", {{"Running", M::IsTrue}});
        go("Run", "Idle", {{"Running", M::IsFalse}});
        // The exit time lets these states play before they return to Idle, from where Running can
        // lead on to Run. The condition blocks the return once Death is set.
        for (const char* s : {"Attack", "Jump", "Hit"}) go(s, "Idle", {{"Death", M::IsFalse}}, true);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return shared;
}

void ChracterAnimator::Start() {
    controlable = GetComponent<IControlable>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>();
    if (animator) animator->SetBool(kDeath, false);
}

void ChracterAnimator::SetState(State state) {
    state_ = state;
    engine::Animator* a = animator;
    if (!a) return;
    // Zeroes the movement floats so that values from the last Move do not linger in a standing
    // state.
    auto still = [a] {
        a->SetFloat(kSpeed, 0);
        a->SetFloat(kTurn, 0);
    };
    switch (state) {
    case State::Idle:
        // Drawn again on each call, which for a standing Character means each frame.
        a->SetInteger(kRnd, engine::Random::Range(0, 5));
        still();
        a->SetBool(kAttacking, false);
        a->SetBool(kRunning, false);
        a->SetBool(kJumping, false);
        break;
    case State::Move:
        a->SetFloat(kSpeed, controlable ? controlable->Vertical() : 0);
        a->SetFloat(kTurn, controlable ? controlable->Horizontal() : 0);
        a->SetBool(kAttacking, false);
        // Character sends Move on each walking frame. Testing Running before it is set below fires
        // the trigger on the first of them and not on the rest.
        if (!a->GetBool(kRunning)) a->SetTrigger(kRun);
        a->SetBool(kRunning, true);
        a->SetBool(kJumping, false);
        break;
    case State::Attack:
        a->SetInteger(kRnd, engine::Random::Range(0, 3));
        still();
        a->SetBool(kRunning, false);
        a->SetBool(kJumping, false);
        // The same edge test as for Run: the trigger goes out only while Attacking is false, and
        // the other five states clear that flag.
        if (!a->GetBool(kAttacking)) a->SetTrigger(kAttack);
        a->SetBool(kAttacking, true);
        break;
    case State::Death:
        // No other state here clears this flag; Start does.
        a->SetBool(kDeath, true);
        a->SetBool(kRunning, false);
        a->SetBool(kJumping, false);
        a->SetBool(kAttacking, false);
        break;
    case State::Hit:
        still();
        a->SetBool(kAttacking, false);
        a->SetBool(kRunning, false);
        // Sent without an edge test, so each new hit sets the trigger again.
        a->SetTrigger(kGetHit);
        a->SetBool(kJumping, false);
        break;
    case State::InAir:
        a->SetInteger(kRnd, engine::Random::Range(0, 5));
        still();
        a->SetBool(kAttacking, false);
        a->SetBool(kRunning, false);
        a->SetTrigger(kJump);
        a->SetBool(kJumping, true);
        break;
    }
}

} // namespace Fernwick::Game
