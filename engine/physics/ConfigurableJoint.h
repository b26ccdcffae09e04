#pragma once
#include "engine/physics/Joint.h"

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };

// Each axis (local to this body) locked, limited or free. Linear limits are ±linearLimit
// metres; angular limits are ±angularLimit degrees.
class ConfigurableJoint : public Joint {
public:
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    float linearLimit = 0;
    float angularLimit = 0;

protected:
    uint64_t SettingsKey() const override;
};

} // namespace engine
