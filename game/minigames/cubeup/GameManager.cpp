/*
 * Sets up the parts when play starts, reports a single win or loss, and keeps the separate physics
 * board in step with this component: shown, hidden and destroyed with it.
 */
#include "game/minigames/cubeup/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/minigames/cubeup/CameraFollow.h"
#include "game/minigames/cubeup/CameraShake.h"
#include "game/minigames/cubeup/CoinPowerSpawner.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/GuiManager.h"
#include "game/minigames/cubeup/Missions.h"
#include "game/minigames/cubeup/ObjectPooling.h"
#include "game/minigames/cubeup/PlayerHolder.h"
#include "game/minigames/cubeup/TileController.h"
#include "game/minigames/cubeup/TileDetectCude.h"
#include "game/minigames/cubeup/TileHolder.h"

namespace Fernwick::Data::Levels::CubeUp {

// The order matters at the end: GuiManager's Setup clears the score and sets gameStarted, so
// Running() turns true only after the other parts have been set up.
void GameManager::StartMiniGame() {
    level = 1;
    if (cameraFollow) cameraFollow->Setup();
    if (cameraShake) cameraShake->Setup();
    if (spawner) spawner->Setup();
    if (cubeController) cubeController->Setup();
    if (missions) missions->Setup();
    if (pool) pool->Setup();
    if (playerHolder) playerHolder->Setup();
    for (TileController* tile : tileController) tile->Setup();
    for (TileDetectCude* detector : tileDetect) detector->Setup();
    if (tileHolder) tileHolder->Setup();
    if (guiManager) guiManager->Setup();
}

void GameManager::MiniGameWin() {
    // The first result stands. A win that comes before a crash's delayed loss makes that later
    // call return here, and the reverse holds too.
    if (reported_) return;
    reported_ = true;
    SaveCoins();
    GameFinished();
}

void GameManager::MiniGameLose() {
    if (reported_) return;
    reported_ = true;
    // A loss has no reward screen that saves: the coins picked up must not wait for the quit.
    SaveCoins();
    GameLose();
}

void GameManager::SaveCoins() {
    // With no coins picked there is nothing new to write.
    if (coinsPicked == 0) return;
    if (auto* root = GameData::Instance(); root && root->saveData) root->saveData->Save();
}

void GameManager::OnEnable() {
    if (auto* b = board.Get()) b->SetActive(true);
}

void GameManager::OnDisable() {
    // The board lives outside the canvas: it stops with the game.
    if (auto* b = board.Get()) b->SetActive(false);
}

void GameManager::OnDestroy() {
    // The weak reference may be empty, or the board already marked destroyed, so both are checked
    // before destroying it.
    if (auto* b = board.Get(); b && !b->IsDestroyed()) engine::Engine::Current().Destroy(b);
}

} // namespace Fernwick::Data::Levels::CubeUp
