/*
 * Registers the collider with the 2D world while it is enabled; only enabling may create that
 * world, the other paths just look it up.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

void Collider2D::OnEnable() { gameObject().engine().GetOrAddSystem<Physics2DWorld>().AddCollider(this); }

void Collider2D::OnDisable() {
    if (auto* w = gameObject().engine().GetSystem<Physics2DWorld>()) w->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    if (auto* w = gameObject().engine().GetSystem<Physics2DWorld>()) w->ColliderDestroyed(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    auto* w = gameObject().engine().GetSystem<Physics2DWorld>();
    // Null too while disabled, as there is no slot then.
    return w && slot_ ? w->AttachedBody(*this) : nullptr;
}

} // namespace engine
