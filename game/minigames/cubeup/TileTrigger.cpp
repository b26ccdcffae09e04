/*
 * Passes the cube's entry and exit on to the column, whose Tap relies on them to know whether the
 * cube is overhead; other colliders are ignored.
 */
#include "game/minigames/cubeup/TileTrigger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/TileController.h"

namespace Fernwick::Data::Levels::CubeUp {

namespace {
bool IsCube(const engine::Collider2D& c) {
    // A substring match, so a longer tag that contains TAG also counts.
    return c.gameObject().tag().find(CubeController::TAG) != std::string::npos;
}
} // namespace

void TileTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (tile && IsCube(other)) tile->CubeEntered(other.gameObject());
}

void TileTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (tile && IsCube(other)) tile->CubeLeft(other.gameObject());
}

} // namespace Fernwick::Data::Levels::CubeUp
