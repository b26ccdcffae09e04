#pragma once
// Turns the deer shown in a menu while one of two arrow buttons is held.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Fernwick::Utils {
class EventTriggerCallbacks;
}

namespace Fernwick::Menu::Customization {

class CustomizationCharacterRotation : public engine::Component {
public:
    enum class Rotate : int32_t { Clockwise = 0, Conterclockwise = 1 };

    engine::Transform* rotationObj = nullptr;
    float rotationSpeed = 90;  // times the fixed step: degrees per frame
    Utils::EventTriggerCallbacks* rightButton = nullptr;
    Utils::EventTriggerCallbacks* leftButton = nullptr;
    engine::RoutineHandle StartRotationCr;

    void Start() override;
    void OnDestroy() override;
    void OnPressed(Utils::EventTriggerCallbacks* button, bool pressed);

private:
    engine::Routine Turn(Rotate direction);
    engine::Subscription rightSubscription_, leftSubscription_;
};

} // namespace Fernwick::Menu::Customization
