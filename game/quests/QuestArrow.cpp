#include "game/quests/QuestArrow.h"

#include "engine/core/GameObject.h"

namespace Fernwick::Data::Levels {

void QuestArrow::Enable(std::vector<engine::GameObject*> objects) {
    objects_.clear();
    for (auto* o : objects) objects_.emplace_back(o);
}

void QuestArrow::Disable() {
    StopAllRoutines();
    objects_.clear();
    if (arrowTransform) arrowTransform->gameObject().SetActive(false);
}

} // namespace Fernwick::Data::Levels
