/*
 * Reacts once to a collider whose tag contains DESTROYER_TAG: the item stops being a target, shows
 * its "+1", reports itemName to the game state, plays its sound and is thrown by an impulse. The
 * destroyed flag, tested first and set once the impulse is given, makes later contacts do nothing,
 * so an item counts a single time. A routine then hides the object.
 */
#include "game/quests/QuestDestroyItem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/quests/IArrowTarget.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void QuestDestroyItem::Start() { popupController = QuestFeedback::FindPopups(); }

void QuestDestroyItem::OnDisable() { StopAllRoutines(); }

void QuestDestroyItem::OnTriggerEnter(engine::Collider& other) {
    if (destroyed || !QuestFeedback::TagContains(other, DESTROYER_TAG)) return;
    if (auto* target = GetComponent<IArrowTarget>()) target->SetIsActive(false);
    if (showPopup) {
        if (!popupController) popupController = QuestFeedback::FindPopups();
        QuestFeedback::ShowPopup(popupController, transform().position(), "+1", popupColor, 2, 0);
    }
    if (Game::GameState* hub = Game::GameState::instance) hub->GotItem(itemName);
    if (!soundOnCollect.empty()) Game::PlayGameSound(soundOnCollect, 1, 1);

    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject().AddComponent<engine::Rigidbody>();
    // Aims 2 units above the collider's position; normalizing keeps the impulse at FLING_IMPULSE
    // whatever the distance.
    const engine::Vec3 toward = other.transform().position() + engine::Vec3(0, 2, 0) - transform().position();
    body->AddForce(engine::math::Normalized(toward) * FLING_IMPULSE, engine::ForceMode::Impulse);
    destroyed = true;
    StartRoutine(HideLater(body));
}

engine::Routine QuestDestroyItem::HideLater(engine::WeakRef<engine::Rigidbody> body) {
    co_await engine::WaitForSeconds(HIDE_AFTER);
    // The weak reference lets the wait outlast the body; if that is gone by now, the object is
    // left as it is.
    if (engine::Rigidbody* b = body.Get(); b && !b->IsDestroyed()) gameObject().SetActive(false);
}

} // namespace Fernwick::Data::Levels
