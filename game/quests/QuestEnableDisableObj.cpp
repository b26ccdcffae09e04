#include "game/quests/QuestEnableDisableObj.h"

#include "engine/core/Engine.h"

namespace Fernwick::Data::Levels {

void QuestEnableDisableObj::OnEnable() {
    disabledObjs.assign(disableForMission.size(), nullptr);
    for (size_t i = 0; i < disableForMission.size(); ++i) {
        // Only active objects are found: one already hidden stays someone else's to show.
        if (engine::GameObject* o = engine::Engine::Current().Find(disableForMission[i])) {
            o->SetActive(false);
            disabledObjs[i] = o;
        }
    }
}

void QuestEnableDisableObj::OnDisable() {
    for (auto& ref : disabledObjs)
        if (engine::GameObject* o = ref.Get(); o && !o->IsDestroyed()) o->SetActive(true);
    disabledObjs.clear();
}

} // namespace Fernwick::Data::Levels
