/*
 * Runs a physics-driven body from the stick and button values set through IControlable. Update
 * settles on one action per frame, testing attack, then walk or idle, then jump, and passes it to
 * the animator, the damager and the rigid body. The justAttacked and justJumped flags are
 * cooldowns, set by Update and cleared later by a ClearAfter routine. Awake gathers the partner
 * components, and each is checked for null before use.
 */
#include "game/core/Character.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CharacterDamager.h"
#include "game/core/CharacterStats.h"
#include "game/core/ChracterAnimator.h"
#include "game/core/GameSound.h"

namespace Fernwick::Game {

namespace {
constexpr float kDeadZone = 0.2f;
// Wider than kDeadZone: a sideways stick at 0.22 already counts as moving but does not turn the
// body yet.
constexpr float kTurnZone = 0.25f;
constexpr float kTurnDegreesPerSecond = 90;

float RandomVolumeOrPitch() { return engine::Random::Range(0.8f, 1.2f); }
} // namespace

void Character::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    stats = GetComponent<CharacterStats>();
    animator = GetComponent<ChracterAnimator>();
    damager = GetComponentInChildren<CharacterDamager>();
}

bool Character::IsDead() const { return stats && stats->Health() <= 0; }

// One touching point is enough. With checkGroundPos empty this is false, and Update then neither
// walks, strikes nor jumps.
bool Character::IsGrounded() const {
    for (const engine::Vec3& local : checkGroundPos) {
        engine::Vec3 p = transform().TransformPoint(local);
        if (engine::Physics::CheckSphere(p, GROUND_CHECK_RADIUS, groundMask, engine::QueryTriggerInteraction::Ignore))
            return true;
    }
    return false;
}

void Character::GetHit(IDamagable*, float damage) {
    if (!stats) return;
    // There is no lower bound: 5 health less 10 damage leaves -5, which IsDead also accepts.
    stats->SetHealth(std::min(stats->MaxHealth(), stats->Health() - damage));
    PlayGameSound(GET_HIT_SOUND, RandomVolumeOrPitch(), RandomVolumeOrPitch());
}

void Character::AddHealth(float value) {
    if (stats) stats->SetHealth(std::min(stats->MaxHealth(), stats->Health() + value));
}

// The member pointer lets one routine serve both cooldown flags.
engine::Routine Character::ClearAfter(bool Character::*flag, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    this->*flag = false;
}

void Character::Update() {
    grounded = IsGrounded();
    // Requests made during the cooldown stay stored and are handled after it, unless their setter
    // clears them first.
    if (justAttacked) return;

    const bool stickMoved = std::abs(vertical_) > kDeadZone || std::abs(horizontal_) > kDeadZone;
    if (attack_ && grounded) {
        // Clearing the request makes one press give one strike; pressed in the air, it waits for
        // the landing.
        attack_ = false;
        justAttacked = true;
        StartRoutine(ClearAfter(&Character::justAttacked, ATTACK_COOLDOWN));
        if (animator) animator->SetState(ChracterAnimator::State::Attack);
        if (damager) damager->Attack(this, stats ? stats->Damage() : 0);
        const auto& sound = ATTACK_SOUNDS[size_t(engine::Random::Range(0, int(ATTACK_SOUNDS.size())))];
        PlayGameSound(sound, RandomVolumeOrPitch(), RandomVolumeOrPitch());
        return;
    }
    // A pending jump shuts out walking and idling so that the jump branch below is reached.
    // justJumped keeps Move from overwriting the launch velocity while the ground check still
    // touches.
    const bool free = grounded && !attack_ && !jump_ && !justJumped;
    if (stickMoved && free) {
        Move();
        if (animator) animator->SetState(ChracterAnimator::State::Move);
        return;
    }
    if (!stickMoved && free) {
        if (animator) animator->SetState(ChracterAnimator::State::Idle);
        return;
    }
    if (jump_ && grounded && !justJumped) {
        jump_ = false;
        justJumped = true;
        StartRoutine(ClearAfter(&Character::justJumped, JUMP_COOLDOWN));
        if (rb) {
            // Normalizing keeps the impulse equal to JumpForce: for an upright body, a force of 5
            // gives about 4.47 up and 2.24 forward.
            engine::Vec3 dir = engine::math::Normalized(transform().forward() + 2.0f * transform().up());
            rb->AddForce(dir * (stats ? stats->JumpForce() : 0), engine::ForceMode::Impulse);
        }
        if (animator) animator->SetState(ChracterAnimator::State::InAir);
        PlayGameSound(JUMP_SOUND, RandomVolumeOrPitch(), RandomVolumeOrPitch());
    }
}

void Character::Move() {
    if (!rb) return;
    const float speed = stats ? stats->Speed() : 0;
    // The stick replaces the velocity, falling included: the body walks, it does not drift.
    rb->SetVelocity(transform().TransformDirection({0, 0, speed * vertical_}));
    if (std::abs(horizontal_) > kTurnZone) {
        const float degrees = engine::Time::deltaTime() * kTurnDegreesPerSecond * horizontal_;
        // Through the transform, which the body follows at its next step: frames outnumber
        // physics steps, and turns queued on the body's last pose would overwrite each other.
        transform().SetRotation(transform().rotation() * engine::math::AngleAxis(degrees, {0, 1, 0}));
    }
}

} // namespace Fernwick::Game
