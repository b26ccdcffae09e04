/*
 * Writes the lives, the targets and the time left into whichever labels are set, reading the
 * counts back from the controller at each refresh.
 */
#include "game/minigames/tapicon/MiniGameTapIconUI.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/tapicon/MiniGameTapIcon.h"

namespace Fernwick::Data::Levels {

void MiniGameTapIconUI::Init(MiniGameTapIcon* g, float time) {
    // Stored before the refresh, which does nothing while the controller is null.
    game = g;
    RefreshTimer(time);
    RefreshTargetsInfo();
}

void MiniGameTapIconUI::RefreshTimer(float time) {
    if (timer) timer->text = TimeText(time);
}

void MiniGameTapIconUI::RefreshTargetsInfo() {
    if (!game) return;
    // Left over start: one trap tapped out of 3 lives reads 2/3.
    if (wrongTargetsText) wrongTargetsText->text = std::to_string(game->CurrentLifes()) + "/" + std::to_string(game->Lifes());
    if (correctTargetsText)
        correctTargetsText->text =
            std::to_string(game->CurrentCorrectTargets()) + "/" + std::to_string(game->NeedCorrectTargets());
}

} // namespace Fernwick::Data::Levels
