/*
 * Judges the cube when it enters the activated detector: a matching colour scores and recolours
 * the cube, another ends the game. Setup copies the column's index, so the Setup of parentTile has
 * to run first. A judgement deactivates the detector, and the next tap with the cube over the
 * column activates it again.
 */
#include "game/minigames/cubeup/TileDetectCude.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/GameManager.h"
#include "game/minigames/cubeup/LerpColor.h"
#include "game/minigames/cubeup/TileController.h"
#include "game/minigames/cubeup/TileHolder.h"

namespace Fernwick::Data::Levels::CubeUp {

void TileDetectCude::Setup() {
    if (!parentTile) return;
    parentName = parentTile->gameObject().name();
    parentNumber = parentTile->tileIndex;
}

void TileDetectCude::OnTriggerEnter2D(engine::Collider2D& other) {
    CubeController* cube = other.gameObject().GetComponent<CubeController>();
    if (!cube || !parentTile || !gameManager || !gameManager->Running()) return;
    if (cube->colorInd == parentTile->colorInd) {
        gameManager->currentScore += gameManager->level;
        TraceProgress("CubeUp", gameManager->currentScore);
        direction = cube->direction;
        speedRatio = parentTile->speedRatio;
        TileHolder* colours = holder ? holder : tileHolder;
        const int last = int(tileList.size()) - 1;
        // With four columns, moving right from column 1 gives 2 and that column's colour; from
        // column 3 it gives 4, past last, so the palette is drawn from instead.
        int next = direction.x > 0 ? parentNumber + 1 : parentNumber - 1;
        int index = cube->colorInd;
        if (next >= 0 && next <= last) index = tileList[size_t(next)]->colorInd;
        else if (colours && !colours->colors.empty()) index = engine::Random::Range(0, int(colours->colors.size()));
        if (colours && index >= 0 && index < int(colours->colors.size())) {
            cube->AssignColor(colours->colors[size_t(index)], index);
            colours->cubeColorInd = index;
        }
        for (LerpColor* decoration : lerpColorObjectList) decoration->Blink();
        // Tap has already counted the judged column's step, so a column that was level with it is
        // now one behind and rises once.
        for (TileController* tile : tileList)
            if (tile != parentTile && tile->steps < parentTile->steps) tile->MoveUp(speedRatio * CATCH_UP_SECONDS);
    } else {
        gameManager->gameOver = true;
        gameManager->gameStarted = false;
    }
    gameObject().SetActive(false);
}

} // namespace Fernwick::Data::Levels::CubeUp
