/*
 * Saves four of the deer's gait animation speeds on enabling, sets them to one shared rate, and
 * restores them on disabling through a weak reference to the same animal.
 */
#include "game/quests/WalkModifier.h"

#include "game/core/Animal.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void WalkModifier::OnEnable() {
    Game::Animal* animal = QuestFeedback::DeerAnimal("WalkModifier");
    animal_ = animal;
    if (!animal) return;
    runSpeedInitial = animal->runSpeed.animator;
    walkSpeedInitial = animal->walkSpeed.animator;
    trotSpeedInitial = animal->trotSpeed.animator;
    // SwimModifier writes this field too; when both are on, the last enabled must be disabled
    // first for the original value to return.
    swimSpeedInitial = animal->swimSpeed.animator;
    animal->runSpeed.animator = modificationRate;
    animal->walkSpeed.animator = modificationRate;
    animal->trotSpeed.animator = modificationRate;
    animal->swimSpeed.animator = modificationRate;
}

void WalkModifier::OnDisable() {
    Game::Animal* animal = animal_.Get();
    animal_ = nullptr;
    if (!animal) return;
    animal->runSpeed.animator = runSpeedInitial;
    animal->walkSpeed.animator = walkSpeedInitial;
    animal->trotSpeed.animator = trotSpeedInitial;
    animal->swimSpeed.animator = swimSpeedInitial;
}

} // namespace Fernwick::Data::Levels
