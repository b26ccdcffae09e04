#pragma once
// A place the deer has to reach: reports it to the game state on contact.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Fernwick::Data::Levels {

class QuestPointReached : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Fernwick::Data::Levels
