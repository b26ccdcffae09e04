/*
 * Fills the deer's energy on touch, shows a popup and plays a sound, then switches its own object
 * off so that the refill works once per activation.
 */
#include "game/quests/RestoreEnergy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameSound.h"
#include "game/core/Player.h"
#include "game/quests/QuestFeedback.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Levels {

void RestoreEnergy::Start() { popup = QuestFeedback::FindPopups(); }

void RestoreEnergy::OnTriggerEnter(engine::Collider& other) {
    if (!gameObject().activeInHierarchy() || !QuestFeedback::TagContains(other, PLAYER_TAG)) return;
    Game::Player* deer = QuestFeedback::Deer("RestoreEnergy");
    // Leaving before the switch-off keeps the refill for a later touch.
    if (!deer) return;
    deer->SetEnergy(deer->MaxEnergy());
    // Start may have run before a popup controller could be found, so the lookup is retried here.
    if (!popup) popup = QuestFeedback::FindPopups();
    const engine::Transform& at = deer->transform();
    QuestFeedback::ShowPopup(popup, at.position() + at.forward() * 4.0f,
                             Localization::LocalizationService::GetTextByKey(TEXT_KEY), {0, 1, 1, 1}, 2, 0.7f);
    Game::PlayGameSound(SOUND, 1, 1);
    gameObject().SetActive(false);
}

} // namespace Fernwick::Data::Levels
