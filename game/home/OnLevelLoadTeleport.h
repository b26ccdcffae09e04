#pragma once
// The arrival point of an area: when the area has loaded it carries the deer here and
// remembers where it came from; TeleportBack returns it there and unloads the area.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Data::Home {

class OnLevelLoadTeleport : public engine::Component {
public:
    std::string sceneName;
    engine::Vec3 initialPlayerPos{0};
    engine::Quat initialPlayerRot = engine::math::Identity();
    engine::Transform* plTransform = nullptr;

    void Start() override;
    void TeleportBack();

private:
    engine::Routine UnloadNextFrame();
    bool leaving_ = false;
};

} // namespace Fernwick::Data::Home
