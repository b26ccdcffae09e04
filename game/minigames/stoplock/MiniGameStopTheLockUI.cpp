/*
 * Writes the lives into the label, for example "2/3", and does nothing when no label is set.
 */
#include "game/minigames/stoplock/MiniGameStopTheLockUI.h"

#include <string>

#include "engine/ui/Text.h"

namespace Fernwick::Data::Levels::StopTheLock {

void MiniGameStopTheLockUI::Refresh(int lifes, int maxLifes) {
    if (lifeText) lifeText->text = std::to_string(lifes) + "/" + std::to_string(maxLifes);
}

} // namespace Fernwick::Data::Levels::StopTheLock
