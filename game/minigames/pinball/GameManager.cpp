/*
 * Runs a pinball round from the first target to the loss. StartMiniGame prepares the table, and
 * StartGame places a gold on a target point and starts that point's timer. Each hit comes in from
 * the ball, which has the score checked for harder play or an extra ball, the gold burst and the
 * next target placed. A timer that runs out and a drained last ball both set gameOver and end in
 * Lose. Flipper input is read separately, with sound per frame and torque per physics step.
 */
#include "game/minigames/pinball/GameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/minigames/pinball/BallController.h"
#include "game/minigames/pinball/ScoreManager.h"
#include "game/minigames/pinball/SoundManager.h"
#include "game/minigames/pinball/TargetPoint.h"
#include "game/minigames/pinball/UIManager.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

using Sound = SoundManager::Sound;

namespace {

// HasButton is asked first, so a name the input system does not have counts as not held.
bool Held(const char* button) {
    auto& input = engine::Input::System();
    return input.HasButton(button) && input.GetButton(button);
}

bool Pressed(const char* button) {
    auto& input = engine::Input::System();
    return input.HasButton(button) && input.GetButtonDown(button);
}

} // namespace

void GameManager::Init() { started = false; }

void GameManager::StartMiniGame() {
    // The state begins as Prepare, so on a first start this raises no event.
    SetGameState(MiniGamePinball::GameState::Prepare);
    if (scoreManager) scoreManager->Reset();
    currentTargetPoint = nullptr;

    // The flipper bodies are looked up once here, and FixedUpdate skips a side whose body is null.
    leftBody_ = leftFlipper ? leftFlipper->GetComponent<engine::Rigidbody2D>() : nullptr;
    rightBody_ = rightFlipper ? rightFlipper->GetComponent<engine::Rigidbody2D>() : nullptr;
    tinted_.clear();
    for (engine::GameObject* o : {ushape, background, fence, leftFlipper, rightFlipper})
        if (auto* r = o ? o->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr) tinted_.push_back(r);
    Recolour();

    // While firstLoad is set, neither target nor ball is made here, and Update and FixedUpdate
    // stay idle too.
    if (uIManager && !uIManager->firstLoad) {
        StartGame();
        CreateBall();
    }
    if (scoreManager) scoreManager->Init();
    if (soundManager) soundManager->Init();
    if (uIManager) uIManager->Init();
    // Set last, so no input is handled before the set-up is complete.
    started = true;
}

void GameManager::SetGameState(MiniGamePinball::GameState s) {
    if (s == state_) return;
    MiniGamePinball::GameState old = state_;
    state_ = s;
    GameStateChanged.Raise(s, old);
}

void GameManager::Recolour() {
    // With no colours to choose from, the sprites keep their own.
    if (backgroundColor.empty()) return;
    engine::Color c = backgroundColor[size_t(engine::Random::Range(0, int(backgroundColor.size())))];
    for (auto* r : tinted_) r->color = c;
}

engine::GameObject* GameManager::PickPoint(const engine::GameObject* notThis) {
    int n = targetPointManager ? targetPointManager->transform().childCount() : 0;
    if (n == 0) {
        // Only the drain can end such a table.
        engine::Log::Error("Pinball '" + gameObject().name() + "' has no target points; no gold can be placed");
        return nullptr;
    }
    engine::Transform& points = targetPointManager->transform();
    if (n == 1) {
        engine::Log::Warning("Pinball: one target point only; the gold stays on it");
        return &points.GetChild(0)->gameObject();
    }
    // Drawn again until it differs, so every other point stays equally likely.
    engine::GameObject* pick;
    // Range leaves out its upper bound, so the draw covers children 0 to n - 1. With notThis null
    // the first draw stands.
    do pick = &points.GetChild(engine::Random::Range(0, n))->gameObject();
    while (pick == notThis);
    return pick;
}

void GameManager::PlaceTarget(engine::GameObject& point) {
    point.SetActive(true);
    currentTargetPoint = &point;
    auto* at = point.GetComponent<TargetPoint>();
    engine::Vec2 spot = at ? at->spot : engine::Vec2(0);
    engine::Transform* onTable = TableTransform();
    // The spot is in the table's own space, while Instantiate is given a world position.
    engine::Vec3 world = onTable ? onTable->TransformPoint(engine::Vec3(spot, 0)) : engine::Vec3(spot, 0);
    currentTarget = engine::Engine::Current().Instantiate(targetPrefab, world, engine::math::Identity(), onTable);
    if (isActiveAndEnabled()) timer_ = StartRoutine(TargetTimer(&point));
}

void GameManager::StartGame() {
    SetGameState(MiniGamePinball::GameState::Playing);
    if (engine::GameObject* point = PickPoint(nullptr)) PlaceTarget(*point);
}

void GameManager::CreateTarget() {
    if (gameOver) return;
    // The old point's timer must stop first, or it would run out and lose the game although its
    // gold was hit.
    StopRoutine(timer_);
    engine::GameObject* last = currentTargetPoint.Get();
    // Switched off before the next point is placed: with a single point the same one comes back,
    // and PlaceTarget must have the last word.
    if (last) last->SetActive(false);
    if (engine::GameObject* point = PickPoint(last)) PlaceTarget(*point);
}

engine::Routine GameManager::TargetTimer(engine::GameObject* point) {
    auto* ring = point->GetComponent<engine::Image>();
    if (ring) ring->SetFillAmount(0);
    float t = 0;
    // The limit is read anew each frame, so a change to targetAliveTime also affects a running
    // timer.
    while (t < targetAliveTime) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        if (ring) ring->SetFillAmount(std::min(t / std::max(targetAliveTime, 1e-3f), 1.0f));
    }
    // CheckGameOver does not stop this timer, so the last ball may have drained meanwhile; this
    // keeps the loss from being reported twice.
    if (gameOver) co_return;
    if (soundManager) soundManager->PlaySound(Sound::gameOver);
    gameOver = true;
    std::vector<engine::WeakRef<engine::GameObject>> balls = listBall;
    for (auto& ball : balls)
        if (auto* b = ball.Get())
            if (auto* c = b->GetComponent<BallController>()) c->Exploring();
    Lose();
}

void GameManager::CreateBall() {
    if (ballPrefab.empty()) return;
    engine::Vec3 at = ballPoint ? ballPoint->position() : engine::Vec3(0);
    engine::GameObject* ball =
        engine::Engine::Current().Instantiate(ballPrefab, at, engine::math::Identity(), TableTransform());
    if (!ball) return;
    // Handing over the manager spares the ball its search by tag.
    if (auto* c = ball->GetComponent<BallController>()) c->gameManager = this;
    listBall.push_back(ball);
}

void GameManager::CheckGameOver(engine::GameObject& ball) {
    // The drained ball still exists at this point, so it is matched by address; references to
    // balls already gone are dropped along with it. With two balls in play, the first to drain
    // ends nothing.
    std::erase_if(listBall, [&](const engine::WeakRef<engine::GameObject>& b) { return !b || b.Get() == &ball; });
    if (!listBall.empty()) return;
    if (soundManager) soundManager->PlaySound(Sound::gameOver);
    gameOver = true;
    Lose();
}

void GameManager::Lose() {
    if (auto* point = currentTargetPoint.Get()) point->SetActive(false);
    // Comes before GameLose because PlayEffect shows nothing once this manager is disabled.
    BurstGold();
    SetGameState(MiniGamePinball::GameState::GameOver);
    GameLose();
}

void GameManager::CheckAndUpdateValue() {
    // A result already reported leaves the table as it is.
    if (!isActiveAndEnabled() || !scoreManager) return;
    int score = scoreManager->Score();
    // With the defaults the time falls from 20 by 2 at each multiple of 10: 4 at score 80, 2 at
    // 90, then 3 from 100 on. Obstacles appear in child order until none are left.
    if (scoreToIncreaseDifficulty > 0 && score % scoreToIncreaseDifficulty == 0) {
        Recolour();
        if (obstacleManager && obstacleCounter < obstacleManager->transform().childCount())
            obstacleManager->transform().GetChild(obstacleCounter++)->gameObject().SetActive(true);
        // Above the minimum it steps down, possibly below it; the next step raises it back.
        if (targetAliveTime > float(minTargetAliveTime)) targetAliveTime -= targetAliveTimeDecreaseValue;
        else targetAliveTime = float(minTargetAliveTime);
    }
    // Checked apart from the difficulty step, so with the defaults a score of 30 brings both.
    if (scoreToAddedBall > 0 && score % scoreToAddedBall == 0) CreateBall();
}

void GameManager::BurstGold() {
    engine::GameObject* gold = currentTarget.Get();
    if (!gold) return;
    auto* sprite = gold->GetComponentInChildren<engine::SpriteRenderer>(true);
    PlayEffect(hitGold, gold->transform().position(), sprite ? sprite->color : engine::Color::White());
    engine::Destroy(gold);
    // Once cleared, a second call finds no gold and returns.
    currentTarget = nullptr;
}

void GameManager::PlayEffect(const std::string& effect, const engine::Vec3& at, const engine::Color& tint) {
    if (effect.empty() || !isActiveAndEnabled()) return;
    engine::GameObject* fx = engine::Engine::Current().Instantiate(effect, at, engine::math::Identity(), TableTransform());
    if (!fx) return;
    if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>(true)) particles->startColor = tint;
    // The effect object removes itself after EFFECT_SECONDS, so callers need not keep track of it.
    engine::Destroy(fx, EFFECT_SECONDS);
}

GameManager::Hold GameManager::ReadHold() {
    Hold h;
    if (engine::Input::GetPointer()) {
        // On a screen 1920 wide, x = 960 holds the right flipper and 959 the left. Keys add to the
        // pointer, so both can be held at once.
        if (engine::Input::mousePosition().x >= engine::Screen::width() * 0.5f) h.right = true;
        else h.left = true;
    }
    h.left = h.left || Held(FLIPPER_LEFT);
    h.right = h.right || Held(FLIPPER_RIGHT);
    return h;
}

void GameManager::Update() {
    if (!started || gameOver || (uIManager && uIManager->firstLoad)) return;
    // Only the moment of pressing makes the sound; holding on does not repeat it.
    if (engine::Input::GetPointerDown() || Pressed(FLIPPER_LEFT) || Pressed(FLIPPER_RIGHT))
        if (soundManager) soundManager->PlaySound(Sound::flipping);
}

void GameManager::FixedUpdate() {
    // Torque goes in per physics step, not per frame, so a replay plays the same at any frame rate.
    if (!started || gameOver || (uIManager && uIManager->firstLoad)) return;
    Hold h = ReadHold();
    // The flippers mirror each other, so their torques have opposite signs.
    if (h.right && rightBody_) rightBody_->AddTorque(-torqueForce);
    if (h.left && leftBody_) leftBody_->AddTorque(torqueForce);
}

engine::Transform* GameManager::TableTransform() const {
    engine::GameObject* t = table.Get();
    return t ? &t->transform() : nullptr;
}

void GameManager::OnEnable() {
    if (auto* t = table.Get()) t->SetActive(true);
}

void GameManager::OnDisable() {
    // Stopped so that a table switched off cannot lose by time. The balls are destroyed directly,
    // without the burst effect.
    StopRoutine(timer_);
    for (auto& ball : listBall)
        if (auto* b = ball.Get()) engine::Destroy(b);
    listBall.clear();
    if (auto* t = table.Get()) t->SetActive(false);
}

void GameManager::OnDestroy() {
    if (auto* t = table.Get()) engine::Destroy(t);
    // From here on TableTransform returns null.
    table = nullptr;
}

} // namespace Fernwick::Data::Levels::MiniGamePinball
