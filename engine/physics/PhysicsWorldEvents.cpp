// Contact events: the step's touching manifolds go into the tracker, its arrays come back as
// events naming components, and those are delivered after the step.
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

// Reads the manifolds Bullet leaves after a step and reports the touching pairs to the contact
// tracker. The manifold of a solid pair is remembered in stepManifolds, and the pair's tag leads
// back to it when TakeStepEvents asks FillCollision for the details. Those pointers belong to the
// dispatcher, so events must be taken before anything else changes the world.
void PhysicsWorld::Impl::GatherContacts() {
    stepManifolds.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        // One point under the threshold is enough: a gap of 0.0005 or an overlap of -0.01 counts,
        // a gap of 0.02 does not.
        const btManifoldPoint* touching = nullptr;
        for (int p = 0; p < points; ++p)
            if (m->getContactPoint(p).getDistance() < kTouchDistance) {
                touching = &m->getContactPoint(p);
                break;
            }
        if (!touching) continue;
        // For a compound body the point's index names the child that was hit, so events go to that
        // collider and not just to the body.
        ColliderSlot* a = ColliderOf(m->getBody0(), touching->m_index0);
        ColliderSlot* b = ColliderOf(m->getBody1(), touching->m_index1);
        if (!a || !b || a == b) continue;
        // The broadphase filter judged a compound by its body's layer; this checks the layers of
        // the two colliders themselves.
        if (!LayersCollide(a->collider->gameObject().layer(), b->collider->gameObject().layer())) continue;
        bool trigger = a->trigger || b->trigger;
        // A solid pair remembers the first manifold it was seen in, for its collision details.
        uint32_t tag = trigger ? 0 : uint32_t(stepManifolds.size() + 1);
        // Tags count from 1, leaving 0 for "no manifold". With two stored, the next solid pair
        // gets tag 3 and, if accepted, lands at index 2.
        if (contacts.tracker().Report(a->contact, b->contact, trigger, tag) && !trigger) stepManifolds.push_back(m);
    }
}

void PhysicsWorld::Impl::FillCollision(ContactEvent3D& e, btPersistentManifold* m) const {
    ColliderSlot* a = e.a.collider ? e.a.collider->slot_ : nullptr;
    ColliderSlot* b = e.b.collider ? e.b.collider->slot_ : nullptr;
    if (!a || !b) return;
    auto velocityOf = [](ColliderSlot* s) {
        return s->body && s->body->rb ? FromBt(s->body->rb->getLinearVelocity()) : Vec3(0);
    };
    Vec3 va = velocityOf(a), vb = velocityOf(b);
    auto fill = [&](Collision& col, ColliderSlot* other, Vec3 rel) {
        col.collider = other->collider;
        col.rigidbody = other->body ? other->body->body : nullptr;
        col.gameObject = &other->collider->gameObject();
        col.relativeVelocity = rel;
    };
    // Each side sees the other's velocity relative to its own. If a moves at 3 along x and b
    // rests, a is told -3 and b +3.
    fill(e.forA, b, vb - va);
    fill(e.forB, a, va - vb);
    // The event's a and b need not follow the manifold's body order, so this finds out which is
    // which before normals are handed out.
    bool aIsBody0 = ColliderOf(m->getBody0(), m->getNumContacts() ? m->getContactPoint(0).m_index0 : -1) == a;
    for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        Vec3 n = FromBt(pt.m_normalWorldOnB);  // from body1 towards body0
        Vec3 pos = FromBt(pt.getPositionWorldOnB());
        ContactPoint forBody0{pos, n, pt.getDistance()};
        ContactPoint forBody1{pos, -n, pt.getDistance()};
        // Each side receives the normal that points towards itself.
        e.forA.contacts.push_back(aIsBody0 ? forBody0 : forBody1);
        e.forB.contacts.push_back(aIsBody0 ? forBody1 : forBody0);
    }
}

std::vector<ContactEvent3D> PhysicsWorld::Impl::TakeStepEvents() {
    return contacts.TakeStepEvents([this](ContactEvent3D& e, const ContactPair& p) {
        if (p.tag > 0 && p.tag <= stepManifolds.size()) FillCollision(e, stepManifolds[p.tag - 1]);
    });
}

} // namespace engine
