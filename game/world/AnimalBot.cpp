/*
 * Drives one animal as a state machine. Each frame Update compares the squared distance to the
 * target with two ranges and picks wandering, pursuit or a bite, and SetState carries the choice
 * out on the nav agent and the animator. Damage arrives through GetHit, which enters Death when
 * health runs out. Routines time the bite sound, the recovery and the corpse, and the bot finally
 * goes back to its spawner for reuse, either after the corpse wait or when it is eaten.
 */
#include "game/world/AnimalBot.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/ui/PopupController.h"
#include "game/utils/Timer.h"
#include "game/world/ObjectPoolException.h"
#include "game/world/EatableBot.h"
#include "game/world/Spawner.h"

namespace Fernwick::Game {

namespace {
// Spread of 20 % either way for the two sound factors, so repeated sounds differ a little.
float Rand08to12() { return engine::Random::Range(0.8f, 1.2f); }

// Text for a damage popup: 2.00001 gives "2" and 2.5 gives "2.5".
std::string NumberText(float v) {
    // Damage values are mostly whole; show "2" rather than "2.000000".
    if (std::isfinite(v) && std::fabs(v - std::round(v)) < 1e-4f) return std::to_string(int(std::lround(v)));
    char buf[32];
    // The buffer size bounds the write, so a very long number is cut short instead of running
    // over.
    std::snprintf(buf, sizeof buf, "%.1f", double(v));
    return buf;
}
} // namespace

// Health changes go through here so that ChangedHealth runs after each of them, with the new value
// already in place.
void AnimalBot::SetCurrHealth(float value) {
    currHealth = value;
    ChangedHealth();
}

// Callers ask again each time instead of keeping the pointer, since the target can disappear
// between frames.
IDamagable* AnimalBot::Enemy() const {
    if (!enemy) return nullptr;
    // Enemies that are scene components may be destroyed while we still point at them.
    if (enemyLife.Get() == nullptr) return nullptr;
    return enemy;
}

// The raw pointer cannot tell that its target is gone, so the weak reference beside it must change
// with it. The cast finds the engine object behind the interface.
void AnimalBot::SetEnemy(IDamagable* value) {
    enemy = value;
    enemyLife = value ? dynamic_cast<engine::Object*>(value) : nullptr;
    if (value && !enemyLife.Get()) enemy = nullptr;  // not a live engine object: cannot be followed
}

// A reused bot starts again with full health and without the target of its former life.
void AnimalBot::OnEnable() {
    SetCurrHealth(health);
    SetEnemy(nullptr);
}

// Ends pending waits, so a corpse or recovery timer from this life cannot fire after the bot has
// been reused.
void AnimalBot::OnDisable() { StopAllRoutines(); }

void AnimalBot::Start() {
    agent = GetComponentInChildren<engine::NavMeshAgent>(true);
    if (agent) agent->speed = speed;
    else engine::Log::Warning(gameObject().name() + ": AnimalBot has no NavMeshAgent; it will stand still");
    animator = GetComponent<engine::Animator>();
    timerAttack = GetComponent<Utils::Timer>();
    if (!timerAttack) {
        engine::Log::Warning(gameObject().name() + ": AnimalBot has no Timer; one is added for the bite cooldown");
        timerAttack = gameObject().AddComponent<Utils::Timer>();
    }
    eatableBot = GetComponentInChildren<EatableBot>(true);
    animSpeed = engine::Animator::StringToHash("Speed");
    animDeath = engine::Animator::StringToHash("Death");
    animAttck = engine::Animator::StringToHash("Attack");
    animRandAttck = engine::Animator::StringToHash("RandAttack");
    currentState = State::Idle;
    // Squared once here so that Update can compare without a square root: a range of 3 is held as
    // 9.
    attackRangeSqrDist = attackRangeDist * attackRangeDist;
    pursueRangeSqrDist = pursueRangeDist * pursueRangeDist;
    timerAttack->SetCooldown(ATTACK_COOLDOWN);
    // The player is the first target; if none is found, the bot wanders until GetHit supplies one.
    SetEnemy(gameObject().engine().FindObjectOfType<Player>());
    // Both layers together let the ray in FindNewDestination meet water before the ground beneath
    // it.
    groundAndWaterMask = waterMask | groundMask;
}

void AnimalBot::Update() {
    // A dead bot makes no more choices; the Death routine takes it from here.
    if (CurrHealth() <= 0) return;
    IDamagable* target = Enemy();
    if (!target) {
        SetState(State::Move);
        return;
    }
    const float sqr = engine::math::SqrMagnitude(target->Position().position() - transform().position());
    // A target exactly at the pursuit range already counts as out of reach.
    if (sqr >= pursueRangeSqrDist) {
        SetState(State::Move);
        return;
    }
    // The bite is still in recovery; AttackingRecovery moves the bot on to Idle, after which the
    // checks below apply again.
    if (currentState == State::Attacking) return;
    if (sqr < attackRangeSqrDist) {
        if (timerAttack && timerAttack->Ready()) {
            timerAttack->Reset();
            SetState(State::Attack);
        }
        // In reach but still cooling down, the bot keeps its present state instead of starting a
        // pursuit.
        return;
    }
    SetState(State::Pursue);
}

// Update calls this every frame for Move and Pursue, so those cases must bear repetition: they
// refresh speed and destination. Attack, Attacking and Death start routines or triggers and are
// meant to be entered once per bite or death.
void AnimalBot::SetState(State state) {
    currentState = state;
    // Path queries and new destinations are held back until the agent is active and standing on
    // the nav mesh.
    const bool agentReady = agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
    switch (state) {
    case State::Idle:
        if (agentReady) agent->isStopped = true;
        if (animator) animator->SetFloat(animSpeed, 0);
        break;
    case State::Move:
        if (agentReady) agent->isStopped = false;
        // Undoes the doubled speed that Pursue sets.
        if (agent) agent->speed = speed;
        if (animator) animator->SetFloat(animSpeed, agent ? glm::length(agent->velocity()) : 0.0f);
        // A new wander point is chosen only near the end of the current path; choosing one on
        // every call would keep the bot changing course.
        if (agentReady && agent->remainingDistance() < WANDER_REPLAN_DISTANCE)
            agent->SetDestination(FindNewDestination(WanderRange()));
        break;
    case State::Attack: {
        if (agent) agent->isStopped = true;
        Attack(damage);
        if (IDamagable* target = Enemy()) {
            engine::Vec3 to = target->Position().position() - transform().position();
            // Dropping the height difference keeps the body upright when the target stands higher
            // or lower.
            to.y = 0;
            // A direction of almost zero length gives no heading, so the bot keeps the one it has.
            if (engine::math::SqrMagnitude(to) > 1e-8f) transform().SetRotation(engine::math::LookRotation(to));
        }
        if (animator) {
            animator->SetTrigger(animAttck);
            // Picks one of the four attack states, Attack0 to Attack3, of DefaultController.
            animator->SetInteger(animRandAttck, engine::Random::Range(0, 4));
            animator->SetFloat(animSpeed, 0);
        }
        // Attack lasts only for this call. Moving straight on to Attacking starts the recovery and
        // makes Update hold off.
        SetState(State::Attacking);
        break;
    }
    case State::Attacking:
        StartRoutine(AttackingRecovery());
        break;
    case State::Pursue:
        if (agent) {
            agent->isStopped = false;
            agent->speed = 2 * speed;
        }
        if (animator) animator->SetFloat(animSpeed, agent ? glm::length(agent->velocity()) : 0.0f);
        if (agentReady) {
            // The destination is set again on each call because the target moves.
            if (IDamagable* target = Enemy()) agent->SetDestination(target->Position().position());
        }
        break;
    case State::Death:
        if (agent) agent->isStopped = true;
        if (animator) animator->SetTrigger(animDeath);
        if (eatableBot) eatableBot->Dead();
        StartRoutine(Death());
        break;
    }
}

engine::Routine AnimalBot::AttackingRecovery() {
    co_await engine::WaitForSeconds(ATTACK_RECOVERY);
    // A bot that died during its recovery keeps lying dead.
    if (!Dead()) SetState(State::Idle);
}

engine::Routine AnimalBot::AttackSound() {
    co_await engine::WaitForSeconds(ATTACK_SOUND_DELAY);
    PlayGameSound(ATTACK_SND, Rand08to12(), Rand08to12());
}

// Leaves the corpse lying for a while so that it can be eaten; Eaten cancels this wait.
engine::Routine AnimalBot::Death() {
    co_await engine::WaitForSeconds(CORPSE_TIME);
    ReturnToSpawner();
}

// Deals the damage at once; only the sound is delayed, by its own routine.
void AnimalBot::Attack(float amount) {
    IDamagable* target = Enemy();
    if (!target) return;
    ShowPopup(target->Position().position() + engine::Vec3(0, 1, 0), NumberText(amount), false);
    target->GetHit(this, amount);
    StartRoutine(AttackSound());
}

// Takes a hit and, when it is fatal, hands out the rewards. Health may end below zero, which is
// why the tests use <= 0.
void AnimalBot::GetHit(IDamagable* damager, float amount) {
    // Hits on a corpse are ignored, so experience, score and the kill are counted once per life.
    if (CurrHealth() <= 0) return;
    // The attacker becomes the target only if there is no live one; a bot already after somebody
    // is not distracted.
    if (!Enemy()) SetEnemy(damager);
    SetCurrHealth(CurrHealth() - amount);
    const engine::Vec3 at = transform().position();
    ShowPopup(at + engine::Vec3(0, 1, 0), NumberText(amount), false);
    if (CurrHealth() <= 0) {
        PlayRandom(soundOnDie);
        SetState(State::Death);
        if (auto* hub = GameState::instance) hub->AddXpToPlayer(xp);
        // One unit above the damage popup, so the two do not start in the same place.
        ShowPopup(at + engine::Vec3(0, 2, 0), std::to_string(xp), true);
        if (auto* hub = GameState::instance) {
            hub->AddScores(15);
            hub->AddBotKilled(gameObject().name());
        }
    } else {
        PlayRandom(soundOnGetHit);
    }
}

void AnimalBot::Eaten() {
    // Stops the corpse wait as well, which would otherwise return the bot a second time.
    StopAllRoutines();
    ReturnToSpawner();
}

// Without a spawner the object is only switched off, so it still leaves the scene.
void AnimalBot::ReturnToSpawner() {
    if (spawner) {
        spawner->ReturnInPull(this);
        return;
    }
    engine::Log::Warning(gameObject().name() + ": AnimalBot has no spawner to go back to; switched off");
    gameObject().SetActive(false);
}

void AnimalBot::PlayRandom(const std::vector<std::string>& sounds) {
    if (sounds.empty()) return;
    // The upper bound is excluded, so the index stays within the list.
    const std::string& name = sounds[size_t(engine::Random::Range(0, int(sounds.size())))];
    PlayGameSound(name, Rand08to12(), Rand08to12());
}

// Popups come from the spawner's controller, so a bot without a spawner or controller shows none.
void AnimalBot::ShowPopup(const engine::Vec3& position, const std::string& text, bool experience) {
    PopupController* popup = spawner ? spawner->popup : nullptr;
    if (!popup) return;
    // A missing popup entry must not cut a hit or a kill short: the pool has logged it.
    try {
        if (experience) popup->ShowXp(position, text, 2, 0);
        else popup->Show(position, text, engine::Color{1, 0, 0, 1}, 2, 0);
    } catch (const ObjectPoolException&) {
    }
}

// Tries up to six random points around the bot and takes the first whose topmost hit is ground. If
// all fail, the last nav mesh point found is used, or the bot's own position if there was none.
engine::Vec3 AnimalBot::FindNewDestination(float range) {
    const engine::Vec3 origin = transform().position();
    engine::Vec3 last = origin;
    for (int i = 0; i < 6; ++i) {
        const engine::Vec3 candidate = origin + engine::Random::onUnitSphere() * range;
        auto sample = engine::NavMesh::SamplePosition(candidate, range, int(groundMask));
        if (!sample) continue;
        last = *sample;
        engine::RaycastHit hit;
        // The ray falls from height 60 to -140. Water lying over the ground is hit first and fails
        // the ground test below, so submerged points are passed over.
        if (engine::Physics::Raycast(engine::Vec3(last.x, 60, last.z), engine::Vec3(0, -1, 0), hit, 200,
                                     groundAndWaterMask, engine::QueryTriggerInteraction::Ignore) &&
            hit.collider && (groundMask & Layers::Bit(hit.collider->layer())))
            return last;
    }
    return last;
}

// Builds the animation graph on the first call and shares that one read-only copy with later
// callers.
std::shared_ptr<const engine::AnimatorController> AnimalBot::DefaultController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        using engine::AnimatorConditionMode;
        using engine::AnimatorParameterType;
        auto c = std::make_shared<engine::AnimatorController>();
        // These names must match the strings hashed in Start, or the values set by SetState would
        // not reach the graph.
        c->parameters = {{"Speed", AnimatorParameterType::Float},
                         {"Death", AnimatorParameterType::Trigger},
                         {"Attack", AnimatorParameterType::Trigger},
                         {"RandAttack", AnimatorParameterType::Int}};
        c->states.push_back({"Idle", "", 1.0f, 1, true, {}});
        c->states.push_back({"Walk", "", 1.0f, 1, true, {}});
        c->states.push_back({"Run", "", 0.7f, 1, true, {}});
        for (int i = 0; i < 4; ++i) c->states.push_back({"Attack" + std::to_string(i), "Attack", 1.0f, 1, false, {}});
        c->states.push_back({"Death", "Death", 1.5f, 1, false, {}});
        c->defaultState = "Idle";
        // Unless exit is set, a transition waits only for its conditions; with it, the source
        // state plays to its end first.
        auto add = [&](std::string from, std::string to, std::vector<engine::AnimatorCondition> cond, bool exit = false) {
            engine::AnimatorTransitionDef t;
            t.from = std::move(from);
            t.to = std::move(to);
            t.conditions = std::move(cond);
            t.hasExitTime = exit;
            t.exitTime = 1;
            t.duration = 0.15f;
            c->transitions.push_back(std::move(t));
        };
        // Names no source state, so dying does not depend on what the bot is doing.
        add("", "Death", {{"Death", AnimatorConditionMode::IsTrue}});
        // Each moving or resting state gets four ways into an attack, told apart by RandAttack: a
        // value of 2 leads to Attack2. The attack states have none, so one bite does not cut into
        // another.
        for (const char* s : {"Idle", "Walk", "Run"})
            for (int i = 0; i < 4; ++i)
                add(s, "Attack" + std::to_string(i),
                    {{"Attack", AnimatorConditionMode::IsTrue}, {"RandAttack", AnimatorConditionMode::Equals, float(i)}});
        // Walking starts above a speed of 0.1 and running above 4; at exactly those values neither
        // direction applies and the state stays.
        add("Idle", "Walk", {{"Speed", AnimatorConditionMode::Greater, 0.1f}});
        add("Walk", "Idle", {{"Speed", AnimatorConditionMode::Less, 0.1f}});
        add("Walk", "Run", {{"Speed", AnimatorConditionMode::Greater, 4.0f}});
        add("Run", "Walk", {{"Speed", AnimatorConditionMode::Less, 4.0f}});
        // With no conditions, the exit time alone brings a finished attack back to Idle.
        for (int i = 0; i < 4; ++i) add("Attack" + std::to_string(i), "Idle", {}, true);
        return c;
    }();
    return controller;
}

} // namespace Fernwick::Game
