/*
 * Holds the records that tie a 2D component to its Box2D objects. Physics2DWorld owns them, and
 * they keep copies of the settings last applied so that a sync can tell what changed. Pointers to
 * bodies, fixtures and joints are borrowed from the b2World and must be nulled when it destroys
 * them.
 */
#pragma once
// Internal to engine/physics2d: the simulation-side state behind each 2D component.
#include <box2d/box2d.h>

#include "engine/core/ContactTracker.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::physics2d_detail {

inline b2Vec2 ToB2(const Vec2& v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

struct Body2DSlot;

struct Collider2DSlot {
    Collider2D* collider = nullptr;
    uint64_t id = 0;
    size_t index = 0;
    ContactId contact;  // names it in contact events
    Collider2DShape shape;
    Vec2 scale{1};
    bool trigger = false;
    int layer = 0;
    unsigned version = ~0u;
    Transform* parent = nullptr;
    bool needsResolve = true;
    // True at first, so the first sync creates the fixture.
    bool needsRebuild = true;
    Body2DSlot* body = nullptr;
    b2Body* ownBody = nullptr;  // static colliders get a body of their own
    b2Fixture* fixture = nullptr;
};

struct Body2DSlot {
    Rigidbody2D* body = nullptr;
    size_t index = 0;
    b2Body* b2 = nullptr;
    unsigned version = ~0u;
    bool kinematic = false;
    float gravityScale = 1, mass = -1, drag = -1, angularDrag = -1;
    bool freezeRotation = false;
    CollisionDetectionMode2D detection = CollisionDetectionMode2D::Discrete;
};

struct Joint2DSlot {
    HingeJoint2D* joint = nullptr;
    size_t index = 0;
    b2RevoluteJoint* j = nullptr;
    // The joint's own body; b is the connected one, null when pinned to the world.
    Body2DSlot* a = nullptr;
    Body2DSlot* b = nullptr;
    bool dirty = true;
    bool warned = false;
    // As built.
    bool useLimits = false, useMotor = false;
    JointAngleLimits2D limits;
    JointMotor2D motor;
    Vec2 anchor{0};
};

} // namespace engine::physics2d_detail
