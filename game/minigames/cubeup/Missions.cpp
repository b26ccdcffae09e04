/*
 * Checks the score each frame and reports the win once, as finished stays set until Setup clears
 * it.
 */
#include "game/minigames/cubeup/Missions.h"

#include "game/minigames/cubeup/GameManager.h"

namespace Fernwick::Data::Levels::CubeUp {

void Missions::Update() {
    if (!gameManager || finished || gameManager->currentScore < needNumber) return;
    finished = true;
    gameManager->MiniGameWin();
}

} // namespace Fernwick::Data::Levels::CubeUp
