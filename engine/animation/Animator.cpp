/*
 * Plays a controller's states by moving a normalised play head through the current one, raising
 * the events it passes and then following the first transition that qualifies. Build turns the
 * controller's names into hashes and indices, and Advance works on those tables each step. During
 * a blend a second play head keeps the outgoing state running, and PlayHead reports both with a
 * weight. Every change of state or controller raises epoch_, which is how Advance notices that an
 * event handler has changed things under it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The play head passed normalised time t (per loop when looping) in (before, after].
bool Crossed(float before, float after, float t, bool loop) {
    // The start is excluded and the end included, so consecutive steps never report the same point
    // twice. When looping, a step from 0.9 to 1.1 passes 0.05 because floor(1.05) = 1 exceeds
    // floor(0.85) = 0. A step spanning several loops still counts once.
    if (!loop) return before < t && t <= after;
    return std::floor(after - t) > std::floor(before - t);
}
} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }
bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }
Animator::~Animator() = default;

// The 32-bit FNV-1a hash, taken over unsigned bytes so that characters above 127 are not
// sign-extended. Ids are often negative once cast to int, so a negative id is not an error value.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Build();
}

// Starts from nothing: parameter values set at run time return to their defaults, and any blend is
// dropped. Without a controller the tables stay empty and Advance does nothing.
void Animator::Build() {
    params_.clear();
    transitions_.clear();
    stateHashes_.clear();
    tagHashes_.clear();
    current_ = {};
    previous_ = {};
    blendDuration_ = blendElapsed_ = 0;
    ++epoch_;
    if (!controller_) return;
    const auto& c = *controller_;
    for (auto& p : c.parameters) {
        Param& q = ParamFor(StringToHash(p.name), p.type);
        // When two declarations share a name, ParamFor returns the first entry unchanged, so the
        // type is assigned here and the last declaration wins.
        q.type = p.type;
        q.f = p.defaultFloat;
        q.i = p.defaultInt;
        q.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
    }
    for (auto& s : c.states) {
        stateHashes_.push_back(StringToHash(s.name));
        tagHashes_.push_back(StringToHash(s.tag));
    }
    // Any-state transitions first, each group in the order written.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : c.transitions) {
            // Pass 0 takes the transitions with an empty `from`, pass 1 the rest. Advance stops at
            // the first one that qualifies, so this order is their priority.
            if (t.from.empty() != (pass == 0)) continue;
            int from = t.from.empty() ? -1 : FindState(t.from);
            int to = FindState(t.to);
            if ((!t.from.empty() && from < 0) || to < 0) {
                Log::Warning("Animator transition '" + t.from + "' -> '" + t.to + "' names an unknown state; ignored");
                continue;
            }
            Transition r{from, to, {}, t.hasExitTime, t.exitTime, std::max(0.0f, t.duration), std::max(0.0f, t.offset),
                         t.canTransitionToSelf};
            for (auto& cond : t.conditions) {
                int h = StringToHash(cond.parameter);
                // Only a warning: the condition is kept, and it starts to work if a setter creates
                // the parameter later.
                if (!FindParam(h))
                    Log::Warning("Animator condition tests undeclared parameter '" + cond.parameter + "'");
                r.conditions.push_back({h, cond.mode, cond.threshold});
            }
            transitions_.push_back(std::move(r));
        }
    }
    int start = c.defaultState.empty() ? 0 : FindState(c.defaultState);
    if (start < 0) {
        Log::Warning("Animator default state '" + c.defaultState + "' is unknown; starting in the first state");
        start = 0;
    }
    if (!c.states.empty()) Enter(start, 0, 0);
}

int Animator::FindState(std::string_view name) const {
    if (!controller_) return -1;
    int h = StringToHash(name);
    // Hashes are compared first because that is cheap, and the name then rules out a collision.
    // stateHashes_ must stay parallel to the controller's states. The first of two equal names
    // wins.
    for (size_t i = 0; i < stateHashes_.size(); ++i)
        if (stateHashes_[i] == h && controller_->states[i].name == name) return int(i);
    return -1;
}

Animator::Param* Animator::FindParam(int hash) {
    for (auto& p : params_)
        if (p.hash == hash) return &p;
    return nullptr;
}
const Animator::Param* Animator::FindParam(int hash) const { return const_cast<Animator*>(this)->FindParam(hash); }

// Looks the parameter up once and remembers its index in the condition. An index survives the
// reallocation that adding a parameter can cause, where a pointer would not, and Build discards
// conditions and parameters together. A failed lookup is not remembered, so a parameter created
// later is still found.
Animator::Param* Animator::ParamOf(const Condition& c) const {
    auto* self = const_cast<Animator*>(this);
    if (c.slot < 0) {
        Param* p = self->FindParam(c.param);
        if (!p) return nullptr;
        c.slot = int(p - self->params_.data());
    }
    return &self->params_[size_t(c.slot)];
}

// Creates an undeclared parameter with the type of its first setter. On a mismatch the entry keeps
// its type and warns once; SetFloat on an Int parameter then writes only `f`, which GetInteger and
// Int conditions do not read. The returned reference holds only until another parameter is added.
Animator::Param& Animator::ParamFor(int hash, AnimatorParameterType type) {
    if (Param* p = FindParam(hash)) {
        bool boolish = [](AnimatorParameterType t) {
            return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
        }(type) && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger);
        if (p->type != type && !boolish && !p->typeWarned) {
            p->typeWarned = true;
            Log::Warning("Animator parameter " + std::to_string(hash) + " is set as a different type than declared");
        }
        return *p;
    }
    params_.push_back({hash, type});
    return params_.back();
}

void Animator::SetFloat(int id, float value) {
    if (!std::isfinite(value)) value = 0;
    ParamFor(id, AnimatorParameterType::Float).f = value;
}
float Animator::GetFloat(int id) const {
    auto* p = FindParam(id);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int value) { ParamFor(id, AnimatorParameterType::Int).i = value; }
int Animator::GetInteger(int id) const {
    auto* p = FindParam(id);
    return p ? p->i : 0;
}
void Animator::SetBool(int id, bool value) { ParamFor(id, AnimatorParameterType::Bool).b = value; }
bool Animator::GetBool(int id) const {
    auto* p = FindParam(id);
    return p ? p->b : false;
}
// The trigger stays set across steps until a transition that tests it is taken or ResetTrigger
// clears it.
void Animator::SetTrigger(int id) { ParamFor(id, AnimatorParameterType::Trigger).b = true; }
void Animator::ResetTrigger(int id) { ParamFor(id, AnimatorParameterType::Trigger).b = false; }

void Animator::Play(std::string_view stateName, float normalizedTime) { CrossFade(stateName, 0, normalizedTime); }

void Animator::CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime) {
    int s = FindState(stateName);
    if (s < 0) {
        Log::Warning("Animator has no state '" + std::string(stateName) + "'");
        return;
    }
    Enter(s, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f,
          std::isfinite(durationSeconds) ? std::max(0.0f, durationSeconds) : 0.0f);
}

void Animator::Enter(int state, float normalizedTime, float blendSeconds) {
    // Only two states can blend. If a blend is already running, its outgoing state is dropped and
    // the state that was coming in becomes the outgoing one.
    if (blendSeconds > 0 && current_.index >= 0) {
        previous_ = current_;
        blendDuration_ = blendSeconds;
    } else {
        previous_ = {};
        blendDuration_ = 0;
    }
    blendElapsed_ = 0;
    current_ = {state, normalizedTime};
    justEntered_ = true;
    ++epoch_;
}

// All conditions must hold, and an empty list always does. A missing parameter reads as false and
// zero, so IsFalse passes and Greater 0.5 fails.
bool Animator::ConditionsHold(const Transition& t) const {
    for (auto& c : t.conditions) {
        const Param* p = ParamOf(c);
        AnimatorParameterType type = p ? p->type : AnimatorParameterType::Bool;
        bool boolean = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        float v = !p ? 0.0f : type == AnimatorParameterType::Float ? p->f : type == AnimatorParameterType::Int ? float(p->i) : p->b;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::Greater:
            ok = type == AnimatorParameterType::Int ? (p && p->i > int(c.threshold)) : v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = type == AnimatorParameterType::Int ? (!p || p->i < int(c.threshold)) : v < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Rounds the threshold to the nearest integer, so a float stored as 2.9999 still
            // matches 3.
            ok = type == AnimatorParameterType::Int ? (p ? p->i : 0) == int(std::lround(c.threshold)) : v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = type == AnimatorParameterType::Int ? (p ? p->i : 0) != int(std::lround(c.threshold)) : v != c.threshold;
            break;
        case AnimatorConditionMode::IsTrue: ok = boolean ? (p && p->b) : v != 0; break;
        case AnimatorConditionMode::IsFalse: ok = boolean ? !(p && p->b) : v == 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const Transition& t, float before, float after) const {
    const auto& s = controller_->states[size_t(t.from >= 0 ? t.from : current_.index)];
    // A looping state offers an exit below 1 once per loop; otherwise it stays open once reached.
    if (!s.loop || t.exitTime >= 1) return after >= t.exitTime;
    // With exit time 0.75, a step from 1.7 to 1.8 opens the exit and the next one to 1.9 does not.
    // If the conditions fail in that one step, the transition waits for the next loop.
    return Crossed(before, after, t.exitTime, true);
}

// The order matters: play heads move first, then events are raised, then at most one transition is
// taken, so handlers can set parameters that the same step's transitions see.
void Animator::Advance(float dt) {
    if (!controller_ || current_.index < 0 || !std::isfinite(dt) || dt <= 0) return;
    auto keep = controller_;  // handlers may swap the controller while we run
    // A negative or non-finite speed pauses the animator. The scaled time also drives the blend,
    // so double speed halves its real duration.
    dt *= std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
    if (dt <= 0) return;

    auto rate = [&](int state) {
        const auto& s = keep->states[size_t(state)];
        // Converts seconds to normalised time: a 2 s state at speed 1 advances 0.25 in half a
        // second. The lower bound prevents division by zero for a state without length.
        return s.speed / std::max(s.length, 1e-4f);
    };
    float before = current_.time;
    current_.time += dt * rate(current_.index);
    if (previous_.index >= 0) {
        previous_.time += dt * rate(previous_.index);
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) {
            previous_ = {};
            blendDuration_ = blendElapsed_ = 0;
        }
    }

    // A state just entered also fires events sitting exactly at its start.
    const auto& state = keep->states[size_t(current_.index)];
    // Crossed excludes the start of its range, so an event at 0 would be missed on entering at 0.
    // Moving the start back gives floor(-0.00001) = -1, which lets it fire.
    float from = justEntered_ ? before - 1e-5f : before;
    justEntered_ = false;
    std::vector<const std::string*> fired;
    for (auto& e : state.events) {
        // Wraps event times of looping states into one loop, so 1.25 fires at 0.25. Events are
        // collected in list order, not sorted by time.
        float t = state.loop ? e.normalizedTime - std::floor(e.normalizedTime) : e.normalizedTime;
        if (Crossed(from, current_.time, t, state.loop)) fired.push_back(&e.name);
    }
    uint64_t epoch = epoch_;
    for (auto* name : fired) {
        std::string n = *name;
        gameObject().engine().Invoke(this, "animation event", [&] { animationEvent.Raise(n); });
    }
    // The collected events have all been raised by now, even if the first handler changed state.
    // The transitions must be skipped, since `before` describes a state that may no longer be
    // current.
    if (epoch != epoch_) return;  // a handler changed state or controller

    for (auto& t : transitions_) {
        if (t.from >= 0 && t.from != current_.index) continue;
        // Without this check, an any-state transition whose condition stays true would restart its
        // own target on every step.
        if (t.from < 0 && t.to == current_.index && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(t, before, current_.time)) continue;
        if (!ConditionsHold(t)) continue;
        // Clears only the triggers that the chosen transition tests; others stay set for later
        // transitions.
        for (auto& c : t.conditions)
            if (Param* p = ParamOf(c); p && p->type == AnimatorParameterType::Trigger) p->b = false;
        Enter(t.to, t.offset, t.duration);
        break;
    }
}

// Looping time 2.3 becomes 0.3, while a state that does not loop stops at 1 and holds its last
// pose.
float Animator::PoseTime(const StateRun& run) const {
    if (!controller_ || run.index < 0) return 0;
    if (controller_->states[size_t(run.index)].loop) return run.time - std::floor(run.time);
    return std::clamp(run.time, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!controller_ || current_.index < 0) return info;
    const auto& s = controller_->states[size_t(current_.index)];
    info.shortNameHash = info.nameHash = stateHashes_[size_t(current_.index)];
    info.tagHash = tagHashes_[size_t(current_.index)];
    // Unwrapped, so it also counts loops: 2.3 here where NormalizedTime returns 0.3.
    info.normalizedTime = current_.time;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// The view points into the controller's own string, so it must not be kept beyond the controller's
// lifetime.
std::string_view Animator::CurrentStateName() const {
    if (!controller_ || current_.index < 0) return {};
    return controller_->states[size_t(current_.index)].name;
}

std::string_view Animator::CurrentStateTag() const {
    if (!controller_ || current_.index < 0) return {};
    return controller_->states[size_t(current_.index)].tag;
}

float Animator::NormalizedTime() const { return PoseTime(current_); }

AnimatorPlayHead Animator::PlayHead() const {
    AnimatorPlayHead h;
    h.stateName = CurrentStateName();
    h.tag = CurrentStateTag();
    h.normalizedTime = PoseTime(current_);
    if (controller_ && previous_.index >= 0 && blendDuration_ > 0) {
        const auto& p = controller_->states[size_t(previous_.index)];
        h.previousStateName = p.name;
        h.previousTag = p.tag;
        h.previousNormalizedTime = PoseTime(previous_);
        // The share of the current state, rising from 0 to 1: 0.1 s into a 0.4 s blend gives 0.25.
        h.weight = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
    }
    return h;
}

float Animator::StateLength(std::string_view stateName) const {
    int s = FindState(stateName);
    return s < 0 ? 0.0f : controller_->states[size_t(s)].length;
}

void Animator::OnEnable() { gameObject().engine().GetOrAddSystem<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
    // Uses GetSystem rather than GetOrAddSystem, so disabling never creates a system just to leave
    // it.
    if (auto* s = gameObject().engine().GetSystem<AnimatorSystem>()) s->Remove(this);
}

} // namespace engine
