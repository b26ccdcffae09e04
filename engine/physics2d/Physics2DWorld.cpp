/*
 * Mirrors the 2D components into a Box2D world, steps it and carries poses and contact events
 * back. Registering a component only makes a slot; Sync later creates or updates the Box2D
 * objects, bodies first, then colliders, then joints, as the later ones attach to the earlier. A
 * fixed step runs Sync, the solver, Gather, the event details, WriteBack and then delivery.
 * Transform versions tell a pose moved by hand from one written by the simulation.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ContactStage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SlotList.h"
#include "engine/physics2d/Box2DSlots.h"
#include "engine/physics2d/Collision2D.h"

namespace engine {

using namespace physics2d_detail;

namespace {

// Metres; gives the default infinite distance a finite end point, which Box2D needs.
constexpr float kMaxRay = 1e5f;

bool Finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Rebuild stores the slot's address in the fixture; slots are held by unique_ptr, so the address
// stays good while the vector grows.
Collider2DSlot* SlotOf(b2Fixture* f) { return reinterpret_cast<Collider2DSlot*>(f->GetUserData().pointer); }

struct Hooks2D {
    static constexpr const char* kEnter = "OnTriggerEnter2D";
    static constexpr const char* kExit = "OnTriggerExit2D";
    static constexpr const char* kCollide = "OnCollisionEnter2D";
    static void Enter(Component& c, Collider2D& other) { c.OnTriggerEnter2D(other); }
    static void Exit(Component& c, Collider2D& other) { c.OnTriggerExit2D(other); }
    static void Collide(Component& c, const Collision2D& col) { c.OnCollisionEnter2D(col); }
};

using ContactStage2D = ContactStage<Collider2DSlot, Collider2D, Collision2D, Hooks2D>;
using Event2D = ContactStage2D::Event;

// Takes the heading of the local X axis in the X/Y plane, in radians. A quarter turn about Z maps
// X to (0, 1), so the result is atan2(1, 0), about 1.571.
float AngleOf(const Transform& t) {
    Vec3 f = t.rotation() * Vec3(1, 0, 0);
    return std::atan2(f.y, f.x);
}

} // namespace

struct Physics2DWorld::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<std::unique_ptr<Collider2DSlot>> colliders;
    std::vector<std::unique_ptr<Body2DSlot>> bodies;
    std::vector<std::unique_ptr<Joint2DSlot>> joints;
    ContactStage2D contacts;
    std::vector<b2Contact*> stepContacts;  // a begun pair's tag - 1
    uint64_t nextId = 1;
    // Set when a body is added, built or removed, since a collider's nearest body may then differ;
    // the next Sync consumes it.
    bool resolveAll = false;

    static Vec2 AbsScale(const Transform& t) {
        Vec3 s = t.lossyScale();
        return {std::fabs(s.x), std::fabs(s.y)};
    }

    void DestroyFixture(Collider2DSlot& s) {
        if (s.fixture) {
            s.fixture->GetBody()->DestroyFixture(s.fixture);
            s.fixture = nullptr;
        }
        if (s.ownBody) {
            world.DestroyBody(s.ownBody);
            s.ownBody = nullptr;
        }
    }

    // Walks from the collider's own object up through its parents to the first Rigidbody2D that
    // has a slot; one without a slot is not simulated and is passed over. A changed owner forces a
    // rebuild, as a fixture cannot move to another body.
    void Resolve(Collider2DSlot& s) {
        s.needsResolve = false;
        s.parent = s.collider->transform().parent();
        Body2DSlot* found = nullptr;
        for (Transform* t = &s.collider->transform(); t; t = t->parent())
            if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->slot_) {
                found = rb->slot_;
                break;
            }
        if (found != s.body) {
            s.body = found;
            s.needsRebuild = true;
        }
    }

    void Rebuild(Collider2DSlot& s) {
        Collider2D& c = *s.collider;
        DestroyFixture(s);
        // Cleared before the early returns, so a zero-sized box is not rebuilt at each sync; a
        // later change of shape or scale sets it again.
        s.needsRebuild = false;
        s.shape = c.Shape();
        s.trigger = c.isTrigger;
        s.layer = c.gameObject().layer();
        s.scale = AbsScale(c.transform());
        s.version = c.transform().version();
        const Transform& t = c.transform();
        b2Body* host = s.body ? s.body->b2 : nullptr;
        if (s.body && !host) return;  // body not built yet; it rebuilds its colliders
        // Shape in the host body's frame.
        Vec2 centerLocal;
        float angleLocal;
        Vec3 worldCenter = t.TransformPoint(Vec3(s.shape.offset, 0));
        float worldAngle = AngleOf(t);
        // A fixture is placed relative to its body: a collider at 90 degrees on a body at 30 is
        // stored at 60. A static collider's body sits at the shape's centre, so nothing is left to
        // offset.
        if (host) {
            centerLocal = FromB2(host->GetLocalPoint(b2Vec2(worldCenter.x, worldCenter.y)));
            angleLocal = worldAngle - host->GetAngle();
        } else {
            centerLocal = Vec2(0);
            angleLocal = 0;
        }
        b2PolygonShape box;
        b2CircleShape circle;
        b2Shape* shape = nullptr;
        if (s.shape.kind == Collider2DShape::Kind::Box) {
            Vec2 size = s.shape.dims;
            if (!Finite(size) || size.x < 0 || size.y < 0) {
                Log::Warning("BoxCollider2D on '" + c.gameObject().name() + "' has a bad size; using its magnitude");
                size = Finite(size) ? glm::abs(size) : Vec2(1);
            }
            Vec2 half = size * s.scale * 0.5f;
            if (half.x <= 1e-4f || half.y <= 1e-4f) return;
            box.SetAsBox(half.x, half.y, ToB2(centerLocal), angleLocal);
            shape = &box;
        } else if (s.shape.kind == Collider2DShape::Kind::Circle) {
            float r = s.shape.dims.x * std::max(s.scale.x, s.scale.y);
            if (!std::isfinite(r) || r <= 1e-4f) {
                Log::Warning("CircleCollider2D on '" + c.gameObject().name() + "' has radius " +
                             std::to_string(s.shape.dims.x) + "; it collides with nothing");
                return;
            }
            circle.m_radius = r;
            circle.m_p = ToB2(centerLocal);
            shape = &circle;
        }
        if (!shape) return;
        if (!host) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = b2Vec2(worldCenter.x, worldCenter.y);
            def.angle = worldAngle;
            s.ownBody = world.CreateBody(&def);
            host = s.ownBody;
        }
        b2FixtureDef fd;
        fd.shape = shape;
        fd.isSensor = s.trigger;
        fd.friction = c.friction;
        fd.restitution = c.bounciness;
        fd.density = 1;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
        s.fixture = host->CreateFixture(&fd);
        // CreateFixture recomputes the body's mass from density, so the configured mass has to be
        // put back.
        if (s.body) ApplyMass(*s.body);
    }

    // Sets the configured mass while the shapes decide how it is spread. Box2D derives mass and
    // inertia from the fixtures, then the inertia is scaled per kilogram: a centred circle of
    // radius 1 has 0.5 per kg, so 4 kg gives 2. Without fixtures 0.1 per kg is used.
    void ApplyMass(Body2DSlot& b) {
        if (!b.b2) return;
        float mass = b.body->mass;
        if (!std::isfinite(mass) || mass <= 0) {
            if (mass != b.mass)
                Log::Warning("Rigidbody2D on '" + b.body->gameObject().name() + "' has mass " + std::to_string(mass) +
                             "; using 1");
            mass = 1;
        }
        b.b2->ResetMassData();
        b2MassData md;
        b.b2->GetMassData(&md);
        float inertiaPerKg = md.mass > 0 ? md.I / md.mass : 0.1f;
        md.center = md.mass > 0 ? md.center : b2Vec2(0, 0);
        md.mass = mass;
        md.I = std::max(inertiaPerKg * mass, 1e-4f);
        b.b2->SetMassData(&md);
    }

    // Keeps the raw settings in the slot and gives Box2D corrected ones, so ConfigChanged compares
    // like with like: a drag of -5 is stored as -5 and applied as 0, and does not look changed at
    // the next step.
    void ApplyConfig(Body2DSlot& b) {
        Rigidbody2D& r = *b.body;
        b.kinematic = r.isKinematic;
        b.gravityScale = r.gravityScale;
        b.mass = r.mass;
        b.drag = r.drag;
        b.angularDrag = r.angularDrag;
        b.freezeRotation = r.freezeRotation;
        b.detection = r.collisionDetectionMode;
        b.b2->SetType(b.kinematic ? b2_kinematicBody : b2_dynamicBody);
        b.b2->SetGravityScale(std::isfinite(b.gravityScale) ? b.gravityScale : 1);
        b.b2->SetLinearDamping(std::isfinite(b.drag) && b.drag > 0 ? b.drag : 0);
        b.b2->SetAngularDamping(std::isfinite(b.angularDrag) && b.angularDrag > 0 ? b.angularDrag : 0);
        b.b2->SetFixedRotation(b.freezeRotation);
        b.b2->SetBullet(b.detection == CollisionDetectionMode2D::Continuous);
        // Comes last because changing the type or fixed rotation makes Box2D recompute the mass.
        // Kinematic bodies have none to set.
        if (!b.kinematic) ApplyMass(b);
    }

    bool ConfigChanged(const Body2DSlot& b) const {
        const Rigidbody2D& r = *b.body;
        return r.isKinematic != b.kinematic || r.gravityScale != b.gravityScale || r.mass != b.mass ||
               r.drag != b.drag || r.angularDrag != b.angularDrag || r.freezeRotation != b.freezeRotation ||
               r.collisionDetectionMode != b.detection;
    }

    void BuildBody(Body2DSlot& b) {
        const Transform& t = b.body->transform();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = b2Vec2(t.position().x, t.position().y);
        def.angle = AngleOf(t);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
        b.b2 = world.CreateBody(&def);
        // Recorded so that Sync does not take the starting pose for a teleport.
        b.version = t.version();
        ApplyConfig(b);
        resolveAll = true;
        for (auto& c : colliders)
            if (c->body == &b) c->needsRebuild = true;
        // A joint on another object may connect to this body, so none is assumed to be current.
        for (auto& j : joints) j->dirty = true;
    }

    // Replaces any existing joint with one built from the current poses. Without a built body on
    // its own object it logs once and leaves the joint unbuilt.
    void BuildJoint(Joint2DSlot& js) {
        if (js.j) {
            world.DestroyJoint(js.j);
            js.j = nullptr;
        }
        js.dirty = false;
        HingeJoint2D& h = *js.joint;
        auto* own = h.gameObject().GetComponent<Rigidbody2D>();
        if (!own || !own->slot_ || !own->slot_->b2) {
            if (!js.warned) Log::Warning("HingeJoint2D on '" + h.gameObject().name() + "' has no Rigidbody2D; it does nothing");
            js.warned = true;
            return;
        }
        Rigidbody2D* other = h.connectedBody.Get();
        Body2DSlot* bs = other && other->slot_ && other->slot_->b2 && other->slot_ != own->slot_ ? other->slot_ : nullptr;
        js.a = own->slot_;
        js.b = bs;
        Vec3 w3 = own->transform().TransformPoint(Vec3(h.anchor, 0));
        Vec2 worldAnchor(w3.x, w3.y);
        // The component's connectedAnchor is overwritten here, in the connected body's space or as
        // a world point, so reading it afterwards gives the computed value.
        if (h.autoConfigureConnectedAnchor) {
            Vec3 l = bs ? bs->body->transform().InverseTransformPoint(Vec3(worldAnchor, 0)) : Vec3(worldAnchor, 0);
            h.connectedAnchor = Vec2(l.x, l.y);
        }
        b2Body* ground = bs ? bs->b2 : nullptr;
        b2BodyDef gd;
        if (!ground) {
            // A joint to the world pins to a static body of its own at the connected anchor.
            ground = world.CreateBody(&gd);
        }
        Vec2 connectedWorld = worldAnchor;
        if (!h.autoConfigureConnectedAnchor) {
            Vec3 c3 = bs ? bs->body->transform().TransformPoint(Vec3(h.connectedAnchor, 0)) : Vec3(h.connectedAnchor, 0);
            connectedWorld = Vec2(c3.x, c3.y);
        }
        b2RevoluteJointDef def;
        def.bodyA = ground;
        def.bodyB = js.a->b2;
        def.localAnchorA = ground->GetLocalPoint(ToB2(connectedWorld));
        def.localAnchorB = js.a->b2->GetLocalPoint(ToB2(worldAnchor));
        // The angle at build time becomes the zero for limits and jointAngle. With this body at 50
        // degrees and the connected one at 20 the reference is 30; turning this body to 65 then
        // reads 15.
        def.referenceAngle = js.a->b2->GetAngle() - ground->GetAngle();
        def.enableLimit = h.useLimits;
        // Box2D expects lower not above upper, so swapped limits are put in order: min 30, max -10
        // gives -10 to 30.
        def.lowerAngle = std::min(h.limits.min, h.limits.max) * math::kDeg2Rad;
        def.upperAngle = std::max(h.limits.min, h.limits.max) * math::kDeg2Rad;
        def.enableMotor = h.useMotor;
        def.motorSpeed = h.motor.motorSpeed * math::kDeg2Rad;
        def.maxMotorTorque = std::max(0.0f, h.motor.maxMotorTorque);
        js.j = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
        js.useLimits = h.useLimits;
        js.useMotor = h.useMotor;
        js.limits = h.limits;
        js.motor = h.motor;
        js.anchor = h.anchor;
    }

    // Covers changes that need a new joint: either body or the anchor. Limits and motor are
    // changed on the live joint by JointSlot2DUpdate.
    bool JointChanged(const Joint2DSlot& js) const {
        const HingeJoint2D& h = *js.joint;
        Rigidbody2D* other = h.connectedBody.Get();
        auto* own = h.gameObject().GetComponent<Rigidbody2D>();
        return (own ? own->slot_ : nullptr) != js.a || (other ? other->slot_ : nullptr) != js.b ||
               h.anchor != js.anchor;
    }

    // Brings the Box2D world in line with the components. The light form handles new or marked
    // objects, moved transforms, reparenting and changed joint bodies or anchors; full also
    // compares body settings, shapes, triggers, layers, limits and motors.
    void Sync(bool full) {
        if (resolveAll) {
            for (auto& c : colliders) c->needsResolve = true;
            resolveAll = false;
        }
        for (auto& b : bodies) {
            if (!b->b2) BuildBody(*b);
            else if (full && ConfigChanged(*b)) ApplyConfig(*b);
            Transform& t = b->body->transform();
            // A version other than the recorded one means something else moved the transform, so
            // the body is teleported and woken. Its velocity is kept.
            if (t.version() != b->version) {
                b->version = t.version();
                b->b2->SetTransform(b2Vec2(t.position().x, t.position().y), AngleOf(t));
                b->b2->SetAwake(true);
            }
        }
        for (auto& sp : colliders) {
            Collider2DSlot& s = *sp;
            Collider2D& c = *s.collider;
            Transform& t = c.transform();
            if (s.needsResolve || t.parent() != s.parent) Resolve(s);
            if (!s.needsRebuild && full &&
                (c.isTrigger != s.trigger || !(c.Shape() == s.shape) || c.gameObject().layer() != s.layer))
                s.needsRebuild = true;
            // A moved collider gets the least work that fits: a new scale or a child moved against
            // its body remakes the fixture, a static collider just has its body moved, and one on
            // the body's own object has already followed it.
            if (!s.needsRebuild && t.version() != s.version) {
                s.version = t.version();
                if (AbsScale(t) != s.scale) s.needsRebuild = true;
                else if (s.ownBody) {
                    Vec3 w = t.TransformPoint(Vec3(s.shape.offset, 0));
                    s.ownBody->SetTransform(b2Vec2(w.x, w.y), AngleOf(t));
                } else if (s.body && s.body->body != nullptr && &s.body->body->transform() != &t) {
                    s.needsRebuild = true;  // a child moved relative to its body
                }
            }
            if (s.needsRebuild) Rebuild(s);
        }
        // Both bodies must stand at their synced poses by now, since BuildJoint measures the
        // anchors and the reference angle from them.
        for (auto& j : joints) {
            if (full) {
                JointSlot2DUpdate(*j);
            }
            if (j->dirty || JointChanged(*j)) BuildJoint(*j);
        }
    }

    // Adjusts a built joint in place, so that switching a motor or moving a limit keeps the angle
    // zero that a rebuild would reset.
    void JointSlot2DUpdate(Joint2DSlot& js) {
        if (!js.j) return;
        const HingeJoint2D& h = *js.joint;
        if (h.useLimits != js.useLimits || h.limits.min != js.limits.min || h.limits.max != js.limits.max) {
            js.j->EnableLimit(h.useLimits);
            js.j->SetLimits(std::min(h.limits.min, h.limits.max) * math::kDeg2Rad,
                            std::max(h.limits.min, h.limits.max) * math::kDeg2Rad);
            js.useLimits = h.useLimits;
            js.limits = h.limits;
        }
        if (h.useMotor != js.useMotor || h.motor.motorSpeed != js.motor.motorSpeed ||
            h.motor.maxMotorTorque != js.motor.maxMotorTorque) {
            js.j->EnableMotor(h.useMotor);
            js.j->SetMotorSpeed(h.motor.motorSpeed * math::kDeg2Rad);
            js.j->SetMaxMotorTorque(std::max(0.0f, h.motor.maxMotorTorque));
            js.useMotor = h.useMotor;
            js.motor = h.motor;
        }
    }

    // Copies simulated poses to the transforms. Depth z is kept, while the rotation becomes a pure
    // turn about Z.
    void WriteBack() {
        for (auto& b : bodies) {
            if (!b->b2) continue;
            Transform& t = b->body->transform();
            b2Vec2 p = b->b2->GetPosition();
            t.SetPositionAndRotation(Vec3(p.x, p.y, t.position().z),
                                     math::AngleAxis(b->b2->GetAngle() * math::kRad2Deg, Vec3(0, 0, 1)));
            // Marks the pose as the simulation's own; otherwise the next Sync would treat it as a
            // teleport.
            b->version = t.version();
            // The same goes for colliders on child objects: a stale version would make Sync
            // rebuild their fixtures although they kept their place on the body.
            for (auto& c : colliders)
                if (c->body == b.get()) c->version = c->collider->transform().version();
        }
    }

    static bool Dynamic(const Collider2DSlot* s) { return s->body && !s->body->kinematic; }

    void Gather() {
        stepContacts.clear();
        auto add = [&](Collider2DSlot* a, Collider2DSlot* b, b2Contact* contact) {
            // Colliders of one body do not meet each other; two static ones, both with a null
            // body, do not count as sharing one.
            if (!a || !b || a == b || (a->body && a->body == b->body)) return;
            bool trigger = a->trigger || b->trigger;
            // A solid pair remembers the contact it began in, for its collision details.
            uint32_t tag = !trigger && contact ? uint32_t(stepContacts.size() + 1) : 0;
            // The tag is the contact's future index plus one, so 0 can mean none: with two stored,
            // the next tag is 3 and its contact goes to index 2.
            if (contacts.tracker().Report(a->contact, b->contact, trigger, tag) && tag) stepContacts.push_back(contact);
        };
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching() && c->IsEnabled()) add(SlotOf(c->GetFixtureA()), SlotOf(c->GetFixtureB()), c);
        // The solver only pairs fixtures when one body is dynamic; a kinematic body's triggers
        // must still meet static and kinematic ones.
        for (auto& sp : colliders) {
            Collider2DSlot* s = sp.get();
            if (!s->fixture || !s->body || !s->body->kinematic) continue;
            struct Query : b2QueryCallback {
                Collider2DSlot* self;
                std::vector<Collider2DSlot*> hits;
                bool ReportFixture(b2Fixture* f) override {
                    Collider2DSlot* o = SlotOf(f);
                    // Pairs with a dynamic body already came from the contact list. Returning true
                    // keeps the query going.
                    if (!o || o == self || Dynamic(o)) return true;
                    if (!self->trigger && !o->trigger) return true;
                    // The AABB query is coarse, as Box2D pads its boxes, so the real shapes are
                    // tested too.
                    if (b2TestOverlap(self->fixture->GetShape(), 0, f->GetShape(), 0,
                                      self->fixture->GetBody()->GetTransform(), f->GetBody()->GetTransform()))
                        hits.push_back(o);
                    return true;
                }
            } q;
            q.self = s;
            world.QueryAABB(&q, s->fixture->GetAABB(0));
            // Two kinematic colliders find each other from both sides, so one pair can be reported
            // twice in a step, the second time swapped.
            for (auto* o : q.hits) add(s, o, nullptr);
        }
    }

    // Writes one collision twice, each as its receiver sees it, with velocities read after the
    // solver step. If a moves at (2, 0) against a static b, a receives (-2, 0) and b receives (2,
    // 0).
    static void Fill(Event2D& e, b2Contact* contact) {
        Collider2DSlot* a = e.a.collider ? e.a.collider->slot_ : nullptr;
        Collider2DSlot* b = e.b.collider ? e.b.collider->slot_ : nullptr;
        if (!a || !b) return;
        auto vel = [](Collider2DSlot* s) { return s->body && s->body->b2 ? FromB2(s->body->b2->GetLinearVelocity()) : Vec2(0); };
        Vec2 va = vel(a), vb = vel(b);
        e.forA = {b->collider, a->collider, b->body ? b->body->body : nullptr, &b->collider->gameObject(), vb - va, {}};
        e.forB = {a->collider, b->collider, a->body ? a->body->body : nullptr, &a->collider->gameObject(), va - vb, {}};
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // The event's a can be either fixture of the contact. When it is fixture A, a normal of
        // (0, -1) points from a to b, so a gets (0, 1), away from the other collider.
        bool aIsA = SlotOf(contact->GetFixtureA()) == a;
        Vec2 n = FromB2(wm.normal);  // from fixture A towards B
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            Vec2 p = FromB2(wm.points[i]);
            e.forA.contacts.push_back({p, aIsA ? -n : n});
            e.forB.contacts.push_back({p, aIsA ? n : -n});
        }
    }

    // Must run before anything destroys a fixture, because the stored b2Contact pointers die with
    // it. Pairs without a tag, such as triggers, get no collision details.
    std::vector<Event2D> TakeStepEvents() {
        return contacts.TakeStepEvents([this](Event2D& e, const ContactPair& p) {
            if (p.tag > 0 && p.tag <= stepContacts.size()) Fill(e, stepContacts[p.tag - 1]);
        });
    }
};

Physics2DWorld::Physics2DWorld() : impl_(std::make_unique<Impl>()) {}

// Components may outlive the world; clearing their slot pointers keeps later calls from following
// freed slots.
Physics2DWorld::~Physics2DWorld() {
    for (auto& c : impl_->colliders) c->collider->slot_ = nullptr;
    for (auto& b : impl_->bodies) b->body->slot_ = nullptr;
    for (auto& j : impl_->joints) j->joint->slot_ = nullptr;
}

Vec2 Physics2DWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }

void Physics2DWorld::SetGravity(const Vec2& g) {
    if (!Finite(g)) {
        Log::Warning("Physics2D gravity must be finite; keeping the current value");
        return;
    }
    impl_->world.SetGravity(ToB2(g));
}

void Physics2DWorld::SyncTransforms() { impl_->Sync(false); }

void Physics2DWorld::FixedStep(float dt) {
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    Impl& m = *impl_;
    m.Sync(true);
    m.world.Step(dt, 8, 3);
    m.Gather();
    // Events are taken while the contacts are still valid but delivered last, so handlers see the
    // new transforms.
    auto events = m.TakeStepEvents();
    m.WriteBack();
    ContactStage2D::Deliver(events);
}

void Physics2DWorld::AddCollider(Collider2D* c) {
    if (c->slot_) return;
    Collider2DSlot& s = AppendSlot(impl_->colliders);
    s.collider = c;
    s.id = impl_->nextId++;
    impl_->contacts.Join(s);
    c->slot_ = &s;
}

void Physics2DWorld::RemoveCollider(Collider2D* c) {
    Collider2DSlot* s = c->slot_;
    if (!s) return;
    Impl& m = *impl_;
    m.contacts.Leave(*s);
    m.DestroyFixture(*s);
    // Destroying a fixture makes Box2D recompute the body's mass from what is left, so the
    // configured mass is applied again.
    if (s->body) m.ApplyMass(*s->body);
    c->slot_ = nullptr;
    EraseSlot(m.colliders, s->index);
}

// Takes the component rather than the slot, which RemoveCollider may have erased already.
void Physics2DWorld::ColliderDestroyed(const Collider2D& c) { impl_->contacts.DeliverHeldExits(c); }

void Physics2DWorld::AddBody(Rigidbody2D* b) {
    if (b->slot_) return;
    Body2DSlot& s = AppendSlot(impl_->bodies);
    s.body = b;
    b->slot_ = &s;
    impl_->resolveAll = true;
}

// Box2D destroys a body's fixtures and joints with it, so the pointers to them are nulled first.
// The colliders stay registered and at the next Sync join a body further up or become static.
void Physics2DWorld::RemoveBody(Rigidbody2D* b) {
    Body2DSlot* s = b->slot_;
    if (!s) return;
    Impl& m = *impl_;
    for (auto& j : m.joints)
        if (j->a == s || j->b == s) {
            if (j->j) m.world.DestroyJoint(j->j);
            j->j = nullptr;
            j->a = j->b = nullptr;
            j->dirty = true;
        }
    for (auto& c : m.colliders)
        if (c->body == s) {
            c->fixture = nullptr;  // destroyed with the body below
            c->body = nullptr;
            c->needsRebuild = true;
            c->needsResolve = true;
        }
    if (s->b2) m.world.DestroyBody(s->b2);
    m.resolveAll = true;
    b->slot_ = nullptr;
    EraseSlot(m.bodies, s->index);
}

void Physics2DWorld::AddJoint(HingeJoint2D* j) {
    if (j->slot_) return;
    Joint2DSlot& s = AppendSlot(impl_->joints);
    s.joint = j;
    j->slot_ = &s;
}

void Physics2DWorld::RemoveJoint(HingeJoint2D* j) {
    Joint2DSlot* s = j->slot_;
    if (!s) return;
    if (s->j) impl_->world.DestroyJoint(s->j);
    j->slot_ = nullptr;
    EraseSlot(impl_->joints, s->index);
}

// Makes the body usable before the first step: syncing builds it, and changed settings are applied
// at once for this body instead of at the next step.
void Physics2DWorld::EnsureBody(Rigidbody2D* b) {
    if (!b->slot_) return;
    if (!b->slot_->b2) impl_->Sync(false);
    if (b->slot_->b2 && impl_->ConfigChanged(*b->slot_)) impl_->ApplyConfig(*b->slot_);
}

// Resolves on demand, so the answer follows a reparented collider without waiting for a step;
// Resolve also marks the fixture for rebuilding if the owner changed.
Rigidbody2D* Physics2DWorld::AttachedBody(const Collider2D& c) {
    if (!c.slot_) return nullptr;
    if (c.slot_->needsResolve || c.transform().parent() != c.slot_->parent) impl_->Resolve(*c.slot_);
    return c.slot_->body ? c.slot_->body->body : nullptr;
}

RaycastHit2D Physics2DWorld::Raycast(const Vec2& origin, const Vec2& direction, float distance, uint32_t layerMask) {
    if (!Finite(origin) || !Finite(direction) || glm::dot(direction, direction) < 1e-12f) {
        Log::Warning("Physics2D.Raycast: origin and direction must be finite and the direction non-zero");
        return {};
    }
    impl_->Sync(false);
    // Infinity becomes 100000, and NaN or a negative distance becomes 0, which hits nothing.
    float len = std::isnan(distance) || distance < 0 ? 0 : std::min(distance, kMaxRay);
    if (len <= 0) return {};
    Vec2 dir = glm::normalize(direction);
    struct Cb : b2RayCastCallback {
        uint32_t mask;
        RaycastHit2D best;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2DSlot* s = SlotOf(f);
            // Returning -1 tells Box2D to ignore this fixture and go on.
            if (!s || f->IsSensor()) return -1;
            if (!((mask >> (s->collider->gameObject().layer() & 31)) & 1u)) return -1;
            best.collider = s->collider;
            best.point = FromB2(p);
            best.normal = FromB2(n);
            best.fraction = fraction;
            // Returning the fraction shortens the ray to this hit, so later reports can only be
            // nearer and the last one stored is the closest.
            return fraction;
        }
    } cb;
    cb.mask = layerMask;
    Vec2 to = origin + dir * len;
    impl_->world.RayCast(&cb, ToB2(origin), ToB2(to));
    // A fraction of 0.25 on a ray of 8 gives a distance of 2.
    if (cb.best.collider) cb.best.distance = cb.best.fraction * len;
    return cb.best;
}

} // namespace engine
