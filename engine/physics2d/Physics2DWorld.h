#pragma once
// The engine's 2D physics system (mini-games), one per Engine. FixedStep pushes moved
// transforms, steps, writes dynamic bodies back and delivers the step's contact events
// (ContactTracker arrays, delivered by ContactDispatch as in 3D); the event rules are those
// of Collider2D. Default gravity (0, -9.81).
#include <cstdint>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class HingeJoint2D;

class Physics2DWorld : public EngineSystem {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    int Order() const override { return -90; }
    void FixedStep(float dt) override;

    Vec2 gravity() const;
    void SetGravity(const Vec2& g);

    RaycastHit2D Raycast(const Vec2& origin, const Vec2& direction, float distance, uint32_t layerMask);
    void SyncTransforms();

    // Internal: called by the components.
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    // Its exits still held for the next step go out now, while it can be named.
    void ColliderDestroyed(const Collider2D& c);
    void AddBody(Rigidbody2D* b);
    void RemoveBody(Rigidbody2D* b);
    void AddJoint(HingeJoint2D* j);
    void RemoveJoint(HingeJoint2D* j);
    void EnsureBody(Rigidbody2D* b);
    Rigidbody2D* AttachedBody(const Collider2D& c);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
