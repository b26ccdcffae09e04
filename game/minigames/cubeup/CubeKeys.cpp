/*
 * Turns a press of any of three buttons into a tap on one column. Update asks Under for the column
 * with a playerObj whose centre is nearest the cube in x, and does nothing when there is none.
 */
#include "game/minigames/cubeup/CubeKeys.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/core/Controls.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/TileController.h"

namespace Fernwick::Data::Levels::CubeUp {

TileController* CubeKeys::Under() const {
    if (!cube) return nullptr;
    const float x = cube->transform().position().x;
    TileController* best = nullptr;
    for (TileController* t : tiles) {
        if (!t->playerObj) continue;
        // The strict comparison keeps the earlier column when two are equally near.
        if (!best || std::abs(t->transform().position().x - x) < std::abs(best->transform().position().x - x)) best = t;
    }
    return best;
}

void CubeKeys::Update() {
    using namespace Game::Controls;
    if (!engine::Input::GetButtonDown(BITE) && !engine::Input::GetButtonDown(JUMP) &&
        !engine::Input::GetButtonDown(CONFIRM))
        return;
    if (TileController* t = Under()) t->Tap();
}

} // namespace Fernwick::Data::Levels::CubeUp
