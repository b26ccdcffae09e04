/*
 * Makes a static prop physical for a short time when it is struck. GetHit and direct callers meet
 * in Interract, which makes sure there is a body, handles first-hit rewards, then plays the sound
 * and applies the impulse. Settle later gives the effect back to the pool and removes the body.
 * The destroyed flag separates the first hit from later ones, while rb is shared between hits and
 * their timers.
 */
#include "game/world/Destructible.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/world/ObjectPoolManager.h"

namespace Fernwick::Game {

void Destructible::GetHit(IDamagable* damager, float) {
    // A hit from the world has no striker: straight up.
    const engine::Vec3 from = damager ? damager->Position().position() : transform().position();
    Interract(from, HIT_FORCE);
}

void Destructible::Interract(const engine::Vec3& destroyerPosition, float force) {
    engine::Rigidbody* body = rb.Get();
    // A body marked as destroyed may still be reachable through rb; pushing it would be lost, so
    // another is looked up or added.
    if (body && body->IsDestroyed()) body = nullptr;
    if (!body) body = GetComponent<engine::Rigidbody>();
    if (!body) {
        body = gameObject().AddComponent<engine::Rigidbody>();
        body->mass = BODY_MASS;
    }
    rb = body;

    // Later hits pass no effect, so the pooled one is released only by the routine of the first
    // hit.
    if (destroyed) {
        StartRoutine(Settle(SETTLE_SECONDS, nullptr));
    } else {
        destroyed = true;
        if (GameState* hub = GameState::instance) hub->AddScores(SCORE);
        // Without an effect the first hit starts no settle routine: the body stays until
        // a second hit.
        if (!fxName.empty()) {
            engine::GameObject* fx = AcquireEffect();
            if (fx)
                if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
            StartRoutine(Settle(SETTLE_SECONDS, fx));
        }
    }

    const std::string& sound = Sounds[size_t(engine::Random::Range(0, int(Sounds.size())))];
    PlayGameSound(sound, engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));

    const engine::Vec3 target = transform().position() + engine::Vec3(0, 2, 0);
    // At 300 N·s a body of mass 50 gains 6 m/s along the push.
    body->AddForce(engine::math::Normalized(target - destroyerPosition) * force, engine::ForceMode::Impulse);
}

engine::GameObject* Destructible::AcquireEffect() {
    // The pool object is looked up first, so Instance() is not called in a scene that has none.
    if (!engine::Engine::Current().Find(ObjectPoolManager::kPoolObjectName)) return nullptr;
    try {
        return ObjectPoolManager::Instance().Acquire(fxName, transform().position(), engine::math::Identity());
    } catch (const ObjectPoolException&) {
        return nullptr;  // the pool has logged it; the hit goes on without its effect
    }
}

// Timers run independently: after hits at 0 s and 3 s, the first removes the body at 5 s. The pool
// is looked up again because it may have gone during the wait.
engine::Routine Destructible::Settle(float time, engine::WeakRef<engine::GameObject> effect) {
    co_await engine::WaitForSeconds(time);
    if (engine::GameObject* fx = effect.Get(); fx && engine::Engine::Current().Find(ObjectPoolManager::kPoolObjectName))
        ObjectPoolManager::Instance().Release(fx);
    if (engine::Rigidbody* body = rb.Get(); body && !body->IsDestroyed()) engine::Destroy(body);
}

} // namespace Fernwick::Game
