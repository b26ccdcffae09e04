#pragma once
// Pinball: a ball (or a few) on a 2D table with two flippers. A gold target sits on one of
// the target points while the point's ring fills; hitting it scores and moves it elsewhere.
// Every few points the table changes colour, gains an obstacle and gives less time per
// target; some scores add a ball. A score above the goal wins; a full ring, or the last
// ball in the drain, loses.
//
// The table is an object of its own beside the mini-game's canvas (the canvas works in
// screen pixels, the table in metres); it is switched on and off with this manager and
// destroyed with it.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Controls.h"
#include "game/minigames/MiniGameLogic.h"
#include "game/minigames/pinball/GameState.h"

namespace engine {
class Camera;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}

namespace Fernwick::Data::Levels::MiniGamePinball {

class ScoreManager;
class SoundManager;
class UIManager;

class GameManager : public MiniGameLogic {
public:
    static constexpr const char* FLIPPER_LEFT = Game::Controls::FLIPPER_LEFT;
    static constexpr const char* FLIPPER_RIGHT = Game::Controls::FLIPPER_RIGHT;
    static constexpr float EFFECT_SECONDS = 1;

    engine::Camera* cameraGame = nullptr;
    SoundManager* soundManager = nullptr;
    ScoreManager* scoreManager = nullptr;
    UIManager* uIManager = nullptr;
    // New state, old state; raised only on a change.
    engine::Event<MiniGamePinball::GameState, MiniGamePinball::GameState> GameStateChanged;
    std::string ballPrefab;  // a template with a BallController
    engine::Transform* ballPoint = nullptr;
    engine::GameObject* obstacleManager = nullptr;     // children switched on one by one
    engine::GameObject* targetPointManager = nullptr;  // children: TargetPoint rings (at least two)
    engine::GameObject* leftFlipper = nullptr;
    engine::GameObject* rightFlipper = nullptr;
    std::string targetPrefab;  // the gold, tagged "Gold"
    engine::GameObject* ushape = nullptr;
    engine::GameObject* background = nullptr;
    engine::GameObject* fence = nullptr;
    engine::WeakRef<engine::GameObject> currentTargetPoint;
    engine::WeakRef<engine::GameObject> currentTarget;
    std::string die;      // effect template at a drained or exploded ball
    std::string hitGold;  // effect template at a gold that is hit or lost
    bool gameOver = false;
    std::vector<engine::Color> backgroundColor;
    float torqueForce = 100;  // N·m on a held flipper, every physics step
    int scoreToIncreaseDifficulty = 10;
    float targetAliveTime = 20;  // seconds
    float targetAliveTimeDecreaseValue = 2;
    int minTargetAliveTime = 3;
    int scoreToAddedBall = 15;
    std::vector<engine::WeakRef<engine::GameObject>> listBall;
    int obstacleCounter = 0;
    bool started = false;
    engine::WeakRef<engine::GameObject> table;

    MiniGamePinball::GameState GameState() const { return state_; }

    void Init() override;
    void StartMiniGame() override;

    void StartGame();
    void CreateBall();
    void CreateTarget();
    void CheckGameOver(engine::GameObject& ball);
    void CheckAndUpdateValue();
    // The gold bursts in its own colour and is gone.
    void BurstGold();
    void PlayEffect(const std::string& effect, const engine::Vec3& at, const engine::Color& tint);

    // Which flippers the player holds now: the pointer by screen half (the middle counts as
    // right), the keys and the on-screen buttons by name.
    struct Hold {
        bool left = false, right = false;
    };
    static Hold ReadHold();

    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ScoreManager;  // reports the win

    void SetGameState(MiniGamePinball::GameState s);
    engine::Transform* TableTransform() const;
    void Recolour();
    engine::GameObject* PickPoint(const engine::GameObject* notThis);
    void PlaceTarget(engine::GameObject& point);
    void Lose();
    engine::Routine TargetTimer(engine::GameObject* point);

    MiniGamePinball::GameState state_ = MiniGamePinball::GameState::Prepare;
    engine::Rigidbody2D* leftBody_ = nullptr;
    engine::Rigidbody2D* rightBody_ = nullptr;
    std::vector<engine::SpriteRenderer*> tinted_;
    engine::RoutineHandle timer_;
};

} // namespace Fernwick::Data::Levels::MiniGamePinball
