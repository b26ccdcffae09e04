/*
 * Supplies the health pack's effect, which the base's trigger handler runs before the pickup
 * returns to its pool; a missing popup controller or hub skips just that step.
 */
#include "game/world/HealthPackItem.h"

#include "engine/core/Random.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/ui/PopupController.h"

namespace Fernwick::Game {

void HealthPackItem::Interract() {
    if (PopupController* popup = Popup()) popup->Show(transform().position(), HEALTH_STR, engine::Color::Green(), 2, 0);
    if (GameState* hub = GameState::instance) hub->AddHealth(HEALTH);
    PlayGameSound("coin", engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
}

} // namespace Fernwick::Game
