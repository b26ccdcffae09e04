#pragma once
// A finish line: the deer crossing it finishes the running quest.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Fernwick::Data::Levels {

class QuestFinish : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Fernwick::Data::Levels
