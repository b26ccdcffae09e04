/*
 * Runs the rounds: it sets up a level, counts the needle's hits down and decides between the next
 * level, a lost life and the final result. The needle calls MoveDone or GameOver, and what follows
 * runs as routines that wait, slide the panel and set up the level again. The needle checks
 * gameIsStarted, isGameOver and numTotalOfMove each frame, so it stays idle until StartNewLevel
 * has finished. The panel's rest pose is taken at the start, because shakes and slides move it
 * later.
 */
#include "game/minigames/stoplock/GameManager.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/stoplock/ColorManager.h"
#include "game/minigames/stoplock/DotPosition.h"
#include "game/minigames/stoplock/MiniGameStopTheLockUI.h"
#include "game/minigames/stoplock/Player.h"
#include "game/minigames/stoplock/ScreenMove.h"
#include "game/minigames/stoplock/ScreenShake.h"
#include "game/minigames/stoplock/SoundManager.h"

namespace Fernwick::Data::Levels::StopTheLock {

void GameManager::StartMiniGame() {
    // A game destroyed mid-slide must not leave the next one waiting for it.
    ScreenMove::isMoving = false;
    if (theGame) {
        panelRest_ = theGame->transform().localPosition();
        panelRestRotation_ = theGame->transform().localRotation();
    }
    currentLifes = maxLifes;
    if (ui) ui->Refresh(currentLifes, maxLifes);
    SetNewGame();
    if (Player* needle = player()) {
        needle->firstMove = true;
        needle->direction = 1;
    }
    // SetNewGame clears this flag, so it has to be set after that call.
    gameIsStarted = true;
}

void GameManager::SetNewGame() {
    isGameOver = false;
    if (levelCenterScreen) levelCenterScreen->text = std::to_string(currentLevel);
    if (levelTopScreen) levelTopScreen->text = std::to_string(currentLevel) + "/" + std::to_string(LAST_LEVEL);
    gameIsStarted = false;
    numTotalOfMove = currentLevel;
    SetShackle(0);
    if (Player* needle = player()) needle->SetAngle(0);
    // Must follow SetAngle, since the dot is placed relative to the needle: from 0 it lands at 30
    // to 90 or 270 to 330 degrees.
    if (DotPosition* dot = dotPosition()) dot->DoPosition();
}

void GameManager::MoveDone() {
    --numTotalOfMove;
    if (levelCenterScreen) levelCenterScreen->text = std::to_string(std::max(numTotalOfMove, 0));
    if (numTotalOfMove <= 0) LevelCleared();
    else if (SoundManager* s = soundManager()) s->PlayTouch();
}

void GameManager::LevelCleared() {
    if (SoundManager* s = soundManager()) s->PlaySuccess();
    TraceProgress("StopTheLock", currentLevel);
    // Clearing level 9 tests 10 > 10 and play goes on; level 10 tests 11 > 10 and wins.
    // numTotalOfMove then stays at 0, which keeps the needle idle until the result.
    if (currentLevel + 1 > LAST_LEVEL) {
        StartRoutine(ReportLater(true));
        return;
    }
    ++currentLevel;
    if (currentLevel > engine::PlayerPrefs::GetInt(MAX_LEVEL_KEY, 1)) {
        engine::PlayerPrefs::SetInt(MAX_LEVEL_KEY, currentLevel);
        engine::PlayerPrefs::Save();
    }
    StartRoutine(ClearedAnimation());
    if (ColorManager* colours = colorManager()) colours->ChangeColor();
}

engine::Routine GameManager::ClearedAnimation() {
    for (float t = 0; t < SHACKLE_SECONDS; t += engine::Time::deltaTime()) {
        SetShackle(SHACKLE_ANGLE * t / SHACKLE_SECONDS);
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing the final angle, so it is set here.
    SetShackle(SHACKLE_ANGLE);
    co_await engine::WaitForSeconds(CLEARED_PAUSE);
    if (theGame) {
        SettlePanel();
        co_await ScreenMove::Move(theGame, false);
    }
    co_await StartNewLevel();
}

engine::Routine GameManager::StartNewLevel() {
    SetNewGame();
    if (theGame) {
        // Move keeps the panel's y as it finds it, so a shake still running must be stopped and
        // undone before the slide.
        SettlePanel();
        co_await ScreenMove::Move(theGame, true);
    }
    gameIsStarted = true;
}

void GameManager::GameOver() {
    // A bad tap and the turning needle can both report a miss; the first one costs the life.
    if (isGameOver) return;
    if (SoundManager* s = soundManager()) s->PlayFail();
    isGameOver = true;
    // Comes before the two starts below, or it would stop the shake and Miss as well.
    StopAllRoutines();
    if (theGame) shake_ = StartRoutine(ScreenShake::Shake(&theGame->transform(), SHAKE_INTENSITY));
    StartRoutine(Miss());
}

engine::Routine GameManager::Miss() {
    co_await engine::WaitForSeconds(MISS_PAUSE);
    currentLifes -= 1;
    if (currentLifes <= 0) {
        currentLifes = 0;
        if (ui) ui->Refresh(currentLifes, maxLifes);
        co_await ReportLater(false);
        co_return;
    }
    if (ui) ui->Refresh(currentLifes, maxLifes);
    co_await StartNewLevel();
}

engine::Routine GameManager::ReportLater(bool won) {
    co_await engine::WaitForSeconds(RESULT_DELAY);
    if (reported_) co_return;
    reported_ = true;
    if (won) GameFinished();
    else GameLose();
}

void GameManager::SetShackle(float degrees) {
    if (lockRect) lockRect->transform().SetLocalEulerAngles({0, 0, degrees});
}

void GameManager::SettlePanel() {
    StopRoutine(shake_);
    if (!theGame) return;
    theGame->transform().SetLocalPosition(panelRest_);
    theGame->transform().SetLocalRotation(panelRestRotation_);
}

} // namespace Fernwick::Data::Levels::StopTheLock
