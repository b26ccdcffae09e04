/*
 * Turns trigger contacts with tagged objects into knocks. A Destructible handles its own body,
 * score and sound, so the handler stops there; other objects are scored, pushed and given a timed
 * body removal here.
 */
#include "game/world/Destroyer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/world/Destructible.h"

namespace Fernwick::Game {

void Destroyer::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& struck = other.gameObject();
    // The tag only has to contain the word, so a longer tag that includes it matches too.
    if (struck.tag().find(interractionTag) == std::string::npos) return;
    if (auto* prop = struck.GetComponent<Destructible>()) {
        prop->Interract(transform().position(), explosionForce);
        return;
    }
    if (GameState* hub = GameState::instance) hub->AddScores(SCORE);
    auto* body = struck.GetComponent<engine::Rigidbody>();
    // A body that is already present keeps its own mass; only an added one gets BODY_MASS.
    if (!body) {
        body = struck.AddComponent<engine::Rigidbody>();
        body->mass = BODY_MASS;
    }
    // Aiming 2 m above the origin adds lift: from 2 m away at equal height the push rises at 45
    // degrees.
    const engine::Vec3 target = struck.transform().position() + engine::Vec3(0, 2, 0);
    body->AddForce(engine::math::Normalized(target - transform().position()) * explosionForce,
                   engine::ForceMode::Impulse);
    const std::string& sound = Sounds[size_t(engine::Random::Range(0, int(Sounds.size())))];
    PlayGameSound(sound, engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
    StartRoutine(RemoveBody(body));
}

// The weak reference covers a struck object that disappears during the wait.
engine::Routine Destroyer::RemoveBody(engine::WeakRef<engine::Rigidbody> body) {
    co_await engine::WaitForSeconds(BODY_SECONDS);
    if (engine::Rigidbody* b = body.Get(); b && !b->IsDestroyed()) engine::Destroy(b);
}

} // namespace Fernwick::Game
