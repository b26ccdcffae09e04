#pragma once
// Puts the deer at this place, facing this way, when the quest's content appears.
#include "engine/core/Component.h"

namespace Fernwick::Data::Levels {

class QuestComponentStartPosition : public engine::Component {
public:
    void OnEnable() override;
};

} // namespace Fernwick::Data::Levels
