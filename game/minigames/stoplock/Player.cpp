/*
 * Turns the needle and judges the taps. Update drops input while no level is in play; otherwise
 * the first tap starts the Turn routine and later ones are a hit or a miss by TipOnDot. Turn
 * reports a miss itself when the tip leaves the dot untapped, so both paths can end in
 * GameManager::GameOver.
 */
#include "game/minigames/stoplock/Player.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Controls.h"
#include "game/minigames/stoplock/DotPosition.h"
#include "game/minigames/stoplock/GameManager.h"

namespace Fernwick::Data::Levels::StopTheLock {

void Player::Press(engine::Vec2 screen) {
    if (screen.y <= IGNORED_TOP * float(engine::EventSystem::Get().screenHeight())) pressed_ = true;
}

void Player::SetAngle(float degrees) {
    angle_ = degrees;
    transform().SetLocalEulerAngles({0, 0, angle_});
}

engine::Vec2 Player::TipPosition() const { return OnFace(transform(), playerTransform); }

bool Player::TipOnDot() {
    DotPosition* dot = dotPosition();
    // The limit is the dot's full width, not half of it, and takes no account of the scale while
    // the dot grows.
    return dot && glm::length(dot->GetPosition() - TipPosition()) <= dot->GetDotSize();
}

bool Player::Tapped() {
    using namespace Game::Controls;
    bool keys = engine::Input::GetButtonDown(BITE) || engine::Input::GetButtonDown(JUMP) ||
                engine::Input::GetButtonDown(CONFIRM);
    bool tap = pressed_ || keys;
    pressed_ = false;
    return tap;
}

void Player::Update() {
    GameManager* gm = gameManager();
    if (!gm || !gm->gameIsStarted || gm->isGameOver || gm->isSuccess()) {
        firstMove = true;
        // A press made between levels must not start the next one.
        pressed_ = false;
        StopTurn();
        return;
    }
    if (!Tapped()) return;
    DotPosition* dot = dotPosition();
    if (firstMove) {
        // StartTurn flips the direction before turning, so this sets the opposite of the way
        // wanted: a dot on the left gives -1, which becomes 1, counter-clockwise towards it.
        direction = dot && dot->isLeftOfScreen() ? -1 : 1;
        StartTurn();
        firstMove = false;
        return;
    }
    if (!TipOnDot()) {
        gm->GameOver();
        return;
    }
    gm->MoveDone();
    if (dot) dot->HideDot();
    if (!gm->isSuccess()) {
        if (dot) dot->DoPosition();
        StartTurn();
    }
}

void Player::StartTurn() {
    GameManager* gm = gameManager();
    if (!gm || gm->isSuccess()) {
        StopTurn();
        return;
    }
    direction = -direction;
    StopTurn();
    turn_ = StartRoutine(Turn());
}

void Player::StopTurn() { StopRoutine(turn_); }

engine::Routine Player::Turn() {
    // The tip must reach the dot in this turn before leaving it can count as a miss.
    isAfter_ = false;
    for (;;) {
        float t0 = angle_, t1 = t0 + float(direction) * 360;
        for (float timer = 0; timer <= time;) {
            timer += engine::Time::deltaTime();
            // Clamped so that a long frame can't overshoot the lap's end, where the next lap
            // starts.
            SetAngle(t0 + (t1 - t0) * std::min(timer / time, 1.0f));
            GameManager* gm = gameManager();
            if (!gm) co_return;
            bool on = TipOnDot();
            if (on) isAfter_ = true;
            if (isAfter_ && !on) {
                // Past the dot without a tap.
                if (!gm->isSuccess()) gm->GameOver();
                if (gm->isGameOver) co_return;
            } else if (gm->isGameOver) {
                co_return;
            }
            co_await engine::NextFrame{};
        }
    }
}

void Player::OnDisable() {
    StopTurn();
    pressed_ = false;
}

} // namespace Fernwick::Data::Levels::StopTheLock
