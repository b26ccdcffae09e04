/*
 * Passes a ball's contacts on to the game manager, which keeps the score, the targets and the list
 * of balls. Gold leads to a point and a new target; the drain leads to the loss check and then to
 * the ball's own burst. Both handlers ignore contacts once the ball has exploded or the game is
 * over.
 */
#include "game/minigames/pinball/BallController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/pinball/GameManager.h"
#include "game/minigames/pinball/ScoreManager.h"
#include "game/minigames/pinball/SoundManager.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

void BallController::Start() {
    if (!gameManager)
        if (engine::GameObject* found = engine::Engine::Current().FindWithTag(MANAGER_TAG))
            gameManager = found->GetComponent<GameManager>();
    if (gameManager) {
        soundManager = gameManager->soundManager;
        scoreManager = gameManager->scoreManager;
    }
    // A renderer set beforehand is kept; its colour later tints the burst.
    if (!spriteRenderer) spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
    engine::Vec3 p = transform().position();
    // Either side is equally likely: a ball created at x = 1 starts at 1.2 or 0.8.
    p.x += engine::Random::value() >= 0.5f ? START_NUDGE : -START_NUDGE;
    transform().SetPosition(p);
}

void BallController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (exploded_ || !gameManager || gameManager->gameOver || !other.gameObject().CompareTag(GOLD_TAG)) return;
    if (soundManager) soundManager->PlaySound(SoundManager::Sound::hitGold);
    // The order matters. CheckAndUpdateValue reads the score just raised, and BurstGold must
    // remove the old gold before CreateTarget overwrites the manager's reference to it.
    if (scoreManager) scoreManager->AddScore(1);
    gameManager->CheckAndUpdateValue();
    gameManager->BurstGold();
    gameManager->CreateTarget();
}

void BallController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (exploded_ || !gameManager || gameManager->gameOver || !collision.gameObject ||
        !collision.gameObject->CompareTag(DRAIN_TAG))
        return;
    if (soundManager) soundManager->PlaySound(SoundManager::Sound::eploring);
    // The manager strikes this ball off its list first and reports the loss if it was the last
    // one.
    gameManager->CheckGameOver(gameObject());
    Exploring();
}

void BallController::Exploring() {
    if (exploded_) return;
    // Set before the effect and the destruction, so a second call does nothing.
    exploded_ = true;
    if (gameManager) gameManager->PlayEffect(gameManager->die, transform().position(),
                                             spriteRenderer ? spriteRenderer->color : engine::Color::White());
    engine::Destroy(&gameObject());
}

} // namespace Fernwick::Data::Levels::MiniGamePinball
