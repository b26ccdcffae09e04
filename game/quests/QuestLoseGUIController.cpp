/*
 * Shows the lose window with time paused and lets the player continue or restart. Continue is
 * wired once in Start because its action never changes, while restart is rewired at each Show
 * because it depends on the quest. Both buttons resume time and close the window.
 */
#include "game/quests/QuestLoseGUIController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameTimeController.h"
#include "game/quests/Level.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGUIController.h"

namespace Fernwick::Data::Levels {

void QuestLoseGUIController::Start() {
    if (continueButton) {
        continueButton->onClick.AddListener([this] {
            if (gameTime) gameTime->Resume();
            if (loseGUIwindow) loseGUIwindow->SetActive(false);
        });
    }
}

void QuestLoseGUIController::Show(QuestController* questController, Level* quest) {
    if (gameTime) gameTime->Pause();
    if (loseGUIwindow) loseGUIwindow->SetActive(true);
    if (quest && loseText) loseText->text = quest->GetLoseMessage();

    bool canRestart = quest && questController;
    // Shown before the pop-in starts: a previous showing without a quest may have hidden it.
    if (restartButton) restartButton->gameObject().SetActive(canRestart);

    for (engine::Button* button : {continueButton, restartButton}) {
        // Buttons hidden in the hierarchy are skipped. This works only because the window and the
        // restart button were set active or hidden above.
        if (!button || !button->gameObject().activeInHierarchy()) continue;
        auto& t = button->transform();
        t.SetLocalScale(0.0f);
        // Unscaled time is needed because the game was paused at the top of this method.
        engine::Tween::Scale(t, 1.0f, BUTTON_POP_TIME).SetDelay(BUTTON_POP_DELAY).SetUnscaledTime();
    }

    if (!restartButton) return;
    // Listeners from an earlier showing hold an earlier quest and would start it too.
    restartButton->onClick.RemoveAllListeners();
    if (!canRestart) return;
    restartButton->onClick.AddListener([this, questController, quest] {
        questController->StartQuest(quest);
        if (questController->questGUI) questController->questGUI->SetMissionTextVisible(true);
        if (gameTime) gameTime->Resume();
        if (loseGUIwindow) loseGUIwindow->SetActive(false);
    });
}

} // namespace Fernwick::Data::Levels
