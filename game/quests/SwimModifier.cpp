/*
 * Saves the deer's swim animation speed when enabled, overrides it, and writes the saved value
 * back when disabled.
 */
#include "game/quests/SwimModifier.h"

#include "game/core/Animal.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void SwimModifier::OnEnable() {
    Game::Animal* animal = QuestFeedback::DeerAnimal("SwimModifier");
    animal_ = animal;
    if (!animal) return;
    initialSpeed = animal->swimSpeed.animator;
    animal->swimSpeed.animator = SWIM_ANIMATION_SPEED;
}

void SwimModifier::OnDisable() {
    Game::Animal* animal = animal_.Get();
    animal_ = nullptr;
    // Null if enabling found no deer, in which case no speed was saved.
    if (animal) animal->swimSpeed.animator = initialSpeed;
}

} // namespace Fernwick::Data::Levels
