/*
 * Pushes a ball off with an impulse of fixed strength and starts a timer that Update runs down as
 * a swell of the child objects. A new hit during the swell restarts it.
 */
#include "game/minigames/pinball/Bumper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/ui/SoundController.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

void Bumper::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Rigidbody2D* ball = collision.rigidbody;
    if (!ball || ball->isKinematic) return;
    engine::Vec2 away = ball->position() - engine::Vec2(transform().position());
    float length = glm::length(away);
    // With the ball on the centre there is no direction, and the division below would fail.
    if (length < 1e-4f) return;
    // Dividing by length leaves only the direction: an offset of (0.3, 0.4) with kick 3 gives
    // (1.8, 2.4).
    ball->AddForce(away / length * kick, engine::ForceMode2D::Impulse);
    flash_ = flashSeconds;
    if (auto* player = Sound::SoundController::Instance()) player->Play(SOUND, 0.6f, 1);
}

void Bumper::Update() {
    if (flash_ <= 0) return;
    flash_ -= engine::Time::deltaTime();
    // Starts near 1.15 and shrinks evenly, 1.075 at half time. The frame that ends the flash sets
    // exactly 1, and later frames return early.
    float swell = flash_ > 0 ? 1 + 0.15f * flash_ / flashSeconds : 1;
    for (engine::Transform* child : transform().children()) child->SetLocalScale(swell);
}

} // namespace Fernwick::Data::Levels::MiniGamePinball
