/*
 * Moves the cube from side to side, turns it at the walls, speeds it up and breaks it on a column.
 * FixedUpdate steers and looks ahead with rays; on a hit it only sets the manager's flags, and
 * Update sees gameOver and breaks the cube once. Lifts run apart from this as a routine. Setup has
 * to come first, since it finds the body and sizes the ray flags.
 */
#include "game/minigames/cubeup/CubeController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/minigames/cubeup/CameraShake.h"
#include "game/minigames/cubeup/GameManager.h"
#include "game/minigames/cubeup/LiftY.h"
#include "game/minigames/cubeup/TileHolder.h"

namespace Fernwick::Data::Levels::CubeUp {

void CubeController::Setup() {
    direction = {1, 0};
    speedMileStoneCount = speedIncreaseMilestone;
    // One flag for each ray point, written by the same index in FixedUpdate, so rayPos must not
    // grow after this.
    collided.assign(rayPos.size(), false);
    body_ = GetComponent<engine::Rigidbody2D>();
    riseTarget_ = transform().position().y;
}

void CubeController::AssignColor(const engine::Color& color, int colorIndx) {
    colorInd = colorIndx;
    if (spriteImg) spriteImg->SetColor(color);
}

void CubeController::FixedUpdate() {
    if (!gameManager || !gameManager->Running()) return;
    // Set before the rays are cast, so a turn found below takes hold at the next physics step.
    if (body_) body_->SetVelocity(direction * speed);
    for (size_t i = 0; i < rayPos.size(); ++i) {
        engine::Vec3 o = rayPos[i]->position();
        // The first ray point looks left and the others right.
        engine::Vec2 dir = i == 0 ? engine::Vec2{-1, 0} : engine::Vec2{1, 0};
        engine::RaycastHit2D hit = engine::Physics2D::Raycast({o.x, o.y}, dir, RAY_LENGTH, wallLayers);
        if (!hit) continue;
        const std::string& tag = hit.collider->gameObject().tag();
        if (tag == "LeftWall") {
            direction = {1, 0};
            // hitLeft remembers the wall last touched, so seeing the same wall again over several
            // steps does not add to the count.
            if (!hitLeft) ++hitByWall;
            hitLeft = true;
            if (tileHolder) tileHolder->Reroll();
        } else if (tag == "RightWall") {
            direction = {-1, 0};
            if (hitLeft) ++hitByWall;
            hitLeft = false;
            if (tileHolder) tileHolder->Reroll();
        } else if (tag == "Tiles") {
            collided[i] = true;
        }
    }
    // A single ray meeting a column is enough to lose.
    if (std::find(collided.begin(), collided.end(), true) != collided.end()) {
        gameManager->gameOver = true;
        gameManager->gameStarted = false;
    }
}

void CubeController::Update() {
    if (!gameManager) return;
    // The gap between speed-ups doubles. If the milestone starts at 5, the first comes at wall hit
    // 6 and moves the mark to 10, the next at hit 11 moves it to 20, and the third comes at hit
    // 21.
    if (gameManager->gameStarted && speedMileStoneCount < hitByWall) {
        speedMileStoneCount += speedIncreaseMilestone;
        speedIncreaseMilestone *= 2;
        speed = std::min(speed * speedMultiplier, maxSpeed);
    }
    if (gameManager->gameOver && !broken_) Break();
}

void CubeController::Break() {
    broken_ = true;
    // A lift still under way would go on moving the broken cube.
    StopRoutine(rise_);
    if (body_) {
        body_->isKinematic = true;
        body_->SetVelocity({0, 0});
    }
    if (shake) shake->ShakeCamera(0.1f, 1);
    if (deathEffect) {
        deathEffect->transform().SetPosition(transform().position());
        deathEffect->SetActive(true);
    }
    // Hidden with its object: the view drops its image and the board's triggers let it go.
    gameObject().SetActive(false);
}

void CubeController::MoveUp(float timeTake) {
    // Lifts add up: a second lift during the first ends a whole step higher.
    riseTarget_ = (rising_ ? riseTarget_ : transform().position().y) + RISE;
    // The new lift starts from the present height and covers all that is left in its own time. If
    // RISE were 1, a lift from 2 would aim for 3, and a second one begun at 2.5 would aim for 4.
    StopRoutine(rise_);
    rise_ = StartRoutine(Rise(timeTake));
}

engine::Routine CubeController::Rise(float timeTake) {
    rising_ = true;
    co_await LiftY(transform(), transform().position().y, riseTarget_, timeTake);
    // Reached only by a lift that ran to its end. One stopped by MoveUp leaves the flag set, which
    // is how the next lift knows to build on the old target.
    rising_ = false;
}

} // namespace Fernwick::Data::Levels::CubeUp
