/*
 * Leads the arrow along a list of footprint groups by keeping at most one group's target on.
 */
#include "game/quests/QuestStepsController.h"

#include "game/quests/QuestSteps.h"

namespace Fernwick::Data::Levels {

void QuestStepsController::Start() {
    for (QuestSteps* group : steps) {
        if (!group) continue;
        group->Init(this);
        group->EnableTarget(false);
    }
    if (!steps.empty() && steps[0]) steps[0]->EnableTarget(true);
}

void QuestStepsController::Entered(QuestSteps* questSteps) {
    size_t index = 0;  // a group not on the trail counts as the first
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i]) steps[i]->EnableTarget(false);
        if (steps[i] == questSteps) index = i;
    }
    // Entering the last of 5 groups gives 4 + 1 < 5, which is false, so all targets stay off.
    if (index + 1 < steps.size() && steps[index + 1]) steps[index + 1]->EnableTarget(true);
}

} // namespace Fernwick::Data::Levels
