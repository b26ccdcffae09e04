#pragma once
// Hides named world objects for the length of a quest and shows again the ones it hid.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Fernwick::Data::Levels {

class QuestEnableDisableObj : public engine::Component {
public:
    std::vector<std::string> disableForMission;
    // Same indices as disableForMission; null where nothing was hidden.
    std::vector<engine::WeakRef<engine::GameObject>> disabledObjs;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Fernwick::Data::Levels
