/*
 * Joins the PhysicsWorld on enable, creating it if needed, and leaves it on disable only if one
 * exists.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Joint::OnEnable() { gameObject().engine().GetOrAddSystem<PhysicsWorld>().AddJoint(this); }

void Joint::OnDisable() {
    if (auto* w = gameObject().engine().GetSystem<PhysicsWorld>()) w->RemoveJoint(this);
}

} // namespace engine
