/*
 * Fills the two labels of the catch game. The time is handed in, while the counts are read from
 * the game at each refresh, which is why OnEnter raises its count before calling here.
 */
#include "game/minigames/catchitems/MiniGameCatchItemsUI.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/catchitems/MiniGameCatchItems.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

void MiniGameCatchItemsUI::Init(MiniGameCatchItems* g, float time) {
    // Set first: RefreshTargetsInfo reads the counts through it.
    game = g;
    RefreshTimer(time);
    RefreshTargetsInfo();
}

void MiniGameCatchItemsUI::RefreshTimer(float time) {
    if (timer) timer->text = TimeText(time);
}

void MiniGameCatchItemsUI::RefreshTargetsInfo() {
    if (game && correctTargetsText)
        correctTargetsText->text =
            std::to_string(game->currentCorrectTargets) + "/" + std::to_string(game->needCorrectTargets);
}

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
