/*
 * Carries calls on the component over to its Box2D body, turning degrees into radians and back.
 * Enabling registers the component with the physics world. Accessors then reach the Box2D body
 * through Live, which has the world prepare it first. Setters and force calls drop non-finite
 * input before that. Without a body, setters do nothing and getters return a fallback.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Box2DSlots.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

using namespace physics2d_detail;

void Rigidbody2D::OnEnable() { gameObject().engine().GetOrAddSystem<Physics2DWorld>().AddBody(this); }

// GetSystem may yield null, unlike GetOrAddSystem in OnEnable, so disabling never creates a world
// just to leave it.
void Rigidbody2D::OnDisable() {
    if (auto* w = gameObject().engine().GetSystem<Physics2DWorld>()) w->RemoveBody(this);
}

// b2 is read only after EnsureBody, so a body made by that call is seen; the result can still be
// null, and callers check it.
static b2Body* Live(const Rigidbody2D& r, Body2DSlot* slot) {
    if (!slot) return nullptr;
    if (auto* w = r.gameObject().engine().GetSystem<Physics2DWorld>()) w->EnsureBody(const_cast<Rigidbody2D*>(&r));
    return slot->b2;
}

static bool Bad(const Rigidbody2D& r, float a, float b, const char* what) {
    if (std::isfinite(a) && std::isfinite(b)) return false;
    Log::Warning("Rigidbody2D on '" + r.gameObject().name() + "': ignoring a non-finite " + what);
    return true;
}

Vec2 Rigidbody2D::velocity() const {
    auto* b = Live(*this, slot_);
    return b ? FromB2(b->GetLinearVelocity()) : Vec2(0);
}

void Rigidbody2D::SetVelocity(const Vec2& v) {
    if (Bad(*this, v.x, v.y, "velocity")) return;
    if (auto* b = Live(*this, slot_)) {
        b->SetLinearVelocity(ToB2(v));
        // Box2D does not move a sleeping body, and setting a zero velocity would not wake it.
        b->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    auto* b = Live(*this, slot_);
    return b ? b->GetAngularVelocity() * math::kRad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    if (Bad(*this, w, 0, "angular velocity")) return;
    if (auto* b = Live(*this, slot_)) {
        b->SetAngularVelocity(w * math::kDeg2Rad);
        b->SetAwake(true);
    }
}

void Rigidbody2D::AddForce(const Vec2& f, ForceMode2D mode) {
    if (Bad(*this, f.x, f.y, "force")) return;
    auto* b = Live(*this, slot_);
    // Reads the field itself, so a change to isKinematic counts here before the next step.
    if (!b || isKinematic) return;
    if (mode == ForceMode2D::Force) b->ApplyForceToCenter(ToB2(f), true);
    else b->ApplyLinearImpulseToCenter(ToB2(f), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (Bad(*this, t, 0, "torque")) return;
    auto* b = Live(*this, slot_);
    if (!b || isKinematic) return;
    if (mode == ForceMode2D::Force) b->ApplyTorque(t, true);
    else b->ApplyAngularImpulse(t, true);
}

Vec2 Rigidbody2D::position() const {
    auto* b = Live(*this, slot_);
    if (b) return FromB2(b->GetPosition());
    Vec3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    auto* b = Live(*this, slot_);
    return b ? b->GetAngle() * math::kRad2Deg : 0.0f;
}

} // namespace engine
