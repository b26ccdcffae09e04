#pragma once
// The exit zone of an area: the deer walking in is taken back to where it entered.
#include "engine/core/Component.h"

namespace Fernwick::Data::Home {

class OnLevelLoadTeleport;

class OnLevelTeleportBack : public engine::Component {
public:
    OnLevelLoadTeleport* teleport = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Fernwick::Data::Home
