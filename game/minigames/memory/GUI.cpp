/*
 * Writes the time into the timer label, or does nothing without one.
 */
#include "game/minigames/memory/GUI.h"

#include "engine/ui/Text.h"
#include "game/minigames/MiniGameHelpers.h"

namespace Fernwick::Data::Levels::MemoryGame {

void GUI::RefreshTimer(float time) {
    if (timer) timer->text = TimeText(time);
}

} // namespace Fernwick::Data::Levels::MemoryGame
