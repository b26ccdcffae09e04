/*
 * Passes a press on a drawn column to its tile; with no tile it does nothing.
 */
#include "game/minigames/cubeup/ColumnButton.h"

#include "game/minigames/cubeup/TileController.h"

namespace Fernwick::Data::Levels::CubeUp {

void ColumnButton::OnPointerDown(engine::PointerEventData&) {
    if (tile) tile->Tap();
}

} // namespace Fernwick::Data::Levels::CubeUp
