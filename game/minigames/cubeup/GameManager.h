#pragma once
// Cube-up: a coloured cube slides over four columns between two walls. Tapping the column
// under it lifts both; the right colour scores, the wrong one or a raised column in the
// cube's way ends the game. Reaching the mission's score wins at once; a crash loses two
// seconds later. Coins picked on the way go to the player's money.
//
// The board is a Box2D world of its own objects (metres, kept under `board`, outside the
// canvas); BoardView draws it on the mini-game's canvas.
#include <vector>

#include "engine/core/Object.h"
#include "game/minigames/MiniGameLogic.h"

namespace engine {
class GameObject;
}

namespace Fernwick::Data::Levels::CubeUp {

class CameraFollow;
class CameraShake;
class CoinPowerSpawner;
class CubeController;
class GuiManager;
class Missions;
class ObjectPooling;
class PlayerHolder;
class TileController;
class TileDetectCude;
class TileHolder;

class GameManager : public MiniGameLogic {
public:
    CameraFollow* cameraFollow = nullptr;
    CameraShake* cameraShake = nullptr;
    CoinPowerSpawner* spawner = nullptr;
    CubeController* cubeController = nullptr;
    Missions* missions = nullptr;
    ObjectPooling* pool = nullptr;
    PlayerHolder* playerHolder = nullptr;
    std::vector<TileController*> tileController;
    std::vector<TileDetectCude*> tileDetect;
    TileHolder* tileHolder = nullptr;
    GuiManager* guiManager = nullptr;
    // The physics objects' root; this game owns it.
    engine::WeakRef<engine::GameObject> board;

    bool gameOver = false;
    bool gameStarted = false;
    int currentScore = 0;
    int lastScore = 0;
    int level = 1;  // points per match
    int coinsPicked = 0;

    void Init() override {}
    void StartMiniGame() override;
    void MiniGameWin();
    void MiniGameLose();
    bool Running() const { return gameStarted && !gameOver; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SaveCoins();
    bool reported_ = false;
};

} // namespace Fernwick::Data::Levels::CubeUp
