#pragma once
// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody`
// (or to the world where that is null). `anchor` is local to this body; `connectedAnchor`
// is local to the connected body (a world point without one). With
// `autoConfigureConnectedAnchor` the connected anchor is computed when the joint is built
// so that both anchors meet where the bodies are then. Changes rebuild the joint at the
// next step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct JointSlot;
}

class Joint : public Component {
public:
    WeakRef<Rigidbody> connectedBody;
    Vec3 anchor{0};
    Vec3 connectedAnchor{0};
    bool autoConfigureConnectedAnchor = true;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Changes to a subclass's settings that need a rebuild; compared every step.
    virtual uint64_t SettingsKey() const { return 0; }

private:
    friend class PhysicsWorld;
    physics_detail::JointSlot* slot_ = nullptr;
};

} // namespace engine
