/*
 * Joins and leaves the 2D world with the component and reads the angle back from Box2D.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Box2DSlots.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

void HingeJoint2D::OnEnable() { gameObject().engine().GetOrAddSystem<Physics2DWorld>().AddJoint(this); }

void HingeJoint2D::OnDisable() {
    if (auto* w = gameObject().engine().GetSystem<Physics2DWorld>()) w->RemoveJoint(this);
}

float HingeJoint2D::jointAngle() const {
    // Box2D works in radians; an unbuilt joint reads 0.
    return slot_ && slot_->j ? slot_->j->GetJointAngle() * math::kRad2Deg : 0.0f;
}

} // namespace engine
