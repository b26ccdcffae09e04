#pragma once
// One ball on the table. It scores on a gold trigger and drains on the "Dead" collider; either
// way the game manager decides what follows.
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace Fernwick::Data::Levels::MiniGamePinball {

class GameManager;
class ScoreManager;
class SoundManager;

class BallController : public engine::Component {
public:
    static constexpr const char* GOLD_TAG = "Gold";
    static constexpr const char* DRAIN_TAG = "Dead";
    static constexpr const char* MANAGER_TAG = "GameController";
    // How far a new ball is nudged to one side, so two balls never stack.
    static constexpr float START_NUDGE = 0.2f;

    SoundManager* soundManager = nullptr;
    ScoreManager* scoreManager = nullptr;
    // Set by the manager that creates the ball; a ball placed by hand looks for it by tag.
    GameManager* gameManager = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Bursts into the die effect, in the ball's colour, and is gone.
    void Exploring();

private:
    bool exploded_ = false;
};

} // namespace Fernwick::Data::Levels::MiniGamePinball
