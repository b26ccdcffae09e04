/*
 * Passes a collider's enabling, disabling, destruction and setting changes on to the PhysicsWorld.
 * Only enabling creates the world if needed; the other calls look it up and do without when there
 * is none, so disabling never creates one.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnEnable() { gameObject().engine().GetOrAddSystem<PhysicsWorld>().AddCollider(this); }

void Collider::OnDisable() {
    if (auto* w = gameObject().engine().GetSystem<PhysicsWorld>()) w->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (auto* w = gameObject().engine().GetSystem<PhysicsWorld>()) w->ColliderDestroyed(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Without a slot the collider is not in the world, so the answer is null whatever Rigidbody
    // sits above it.
    if (!slot_) return nullptr;
    auto* w = gameObject().engine().GetSystem<PhysicsWorld>();
    return w ? w->AttachedBody(*this) : nullptr;
}

Bounds Collider::bounds() const {
    auto* w = gameObject().engine().GetSystem<PhysicsWorld>();
    if (!w || !slot_) return {transform().position(), Vec3(0)};
    return w->ColliderBounds(*this);
}

void Collider::SettingsChanged() {
    if (!slot_) return;  // a collider that joins later is built from its settings then
    if (auto* w = gameObject().engine().GetSystem<PhysicsWorld>()) w->ColliderSettingsChanged(*this);
}

int Collider::layer() const { return gameObject().layer(); }

} // namespace engine
