/*
 * Turns the deer's touch into one collected item. The popup, the report to the game state and the
 * sound all come before the object is deactivated, which is what makes later contacts fail the
 * first test.
 */
#include "game/quests/QuestCollectItem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/quests/IArrowTarget.h"
#include "game/quests/QuestFeedback.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

void QuestCollectItem::Start() { popupController = QuestFeedback::FindPopups(); }

void QuestCollectItem::OnTriggerEnter(engine::Collider& other) {
    // Hidden at the first contact: a second collider of the deer in the same step is late.
    if (!gameObject().activeInHierarchy() || !QuestFeedback::IsPlayer(other)) return;
    // Done before GotItem, so the arrow target is already inactive when the item is counted.
    if (auto* target = GetComponent<IArrowTarget>()) target->SetIsActive(false);
    // Start may have found no popup controller, so the search is repeated at the pickup.
    if (!popupController) popupController = QuestFeedback::FindPopups();
    const std::string text =
        localized ? Localization::LocalizationService::GetTextByKey(popupString) : popupString;
    QuestFeedback::ShowPopup(popupController, transform().position(), text, popupColor, 2, 0);
    if (Game::GameState* hub = Game::GameState::instance) hub->GotItem(itemName);
    if (!soundOnCollect.empty()) Game::PlayGameSound(soundOnCollect, 1, 1);
    gameObject().SetActive(false);
}

} // namespace Fernwick::Data::Levels
