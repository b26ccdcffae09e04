#pragma once
// Gives the quest animal on the same object the scene's first animal spawner, so that its
// damage and experience numbers show like those of the wild ones.
#include "engine/core/Component.h"

namespace Fernwick::Data::Levels {

class QuestSpawnerSearcher : public engine::Component {
public:
    void OnEnable() override;
};

} // namespace Fernwick::Data::Levels
