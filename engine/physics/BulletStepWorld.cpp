/*
 * Steps a Bullet world without walking its quiet objects. Adding an object decides once whether it
 * goes into stepped_; the island, box and kinematic passes then walk that list through Stepped(),
 * which restores the world's order after a removal.
 */
#include "engine/physics/BulletStepWorld.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine::physics_detail {

namespace {

// Bullet's island bookkeeping (with its static-island optimisation), over the stepped objects
// only: a quiet object would get tag -1, companion -2 and hit fraction 1 each step, which it
// already has from the moment it joined.
class SteppedIslands : public btSimulationIslandManager {
public:
    // Movable objects are numbered 0, 1, 2 in list order and the union-find is sized to that
    // count; static and kinematic ones take no number.
    void updateActivationState(btCollisionWorld* w, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* o : static_cast<BulletStepWorld*>(w)->Stepped()) {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, w);
    }

    void storeIslandActivationState(btCollisionWorld* w) override {
        // Must count exactly as updateActivationState did, or find() would return another object's
        // island.
        int index = 0;
        for (btCollisionObject* o : static_cast<BulletStepWorld*>(w)->Stepped()) {
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(getUnionFind().find(index));
                // Bullet later uses this value to index the world's own array, so an object third
                // in the list but eighth in the world stores 7, not 2.
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }
};

} // namespace

BulletStepWorld::BulletStepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The base built its own manager and frees whichever it owns, as a manager, aligned.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(SteppedIslands), 16)) SteppedIslands();
    m_ownsIslandManager = true;
}

bool BulletStepWorld::Quiet(const btCollisionObject& o) {
    // The exact type test leaves out rigid bodies, even static sleeping ones.
    return o.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && o.isStaticObject() &&
           o.getActivationState() == ISLAND_SLEEPING;
}

void BulletStepWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    if (!Quiet(*o)) {
        stepped_.push_back(o);  // it went to the end of the world's array
        return;
    }
    o->setIslandTag(-1);
    o->setCompanionId(-2);
    o->setHitFraction(1);
}

void BulletStepWorld::removeCollisionObject(btCollisionObject* o) {
    // A rigid body also sits in Bullet's list of bodies, so it takes the path that clears both;
    // either path reaches Forget once.
    if (auto* b = btRigidBody::upcast(o)) {
        removeRigidBody(b);
        return;
    }
    btCollisionWorld::removeCollisionObject(o);
    Forget(o);
}

void BulletStepWorld::removeRigidBody(btRigidBody* b) {
    btDiscreteDynamicsWorld::removeRigidBody(b);
    Forget(b);
}

void BulletStepWorld::Forget(btCollisionObject* o) {
    if (auto it = std::find(stepped_.begin(), stepped_.end(), o); it != stepped_.end()) stepped_.erase(it);
    // Set even when o was quiet, as the object moved into its gap may be a stepped one. Removing B
    // from A, B, C, D leaves A, D, C, so D must now come before C.
    unsorted_ = true;
}

const std::vector<btCollisionObject*>& BulletStepWorld::Stepped() {
    if (unsorted_) {
        std::sort(stepped_.begin(), stepped_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        unsorted_ = false;
    }
    return stepped_;
}

void BulletStepWorld::updateAabbs() {
    // A forced update covers quiet objects too, so the base walks everything. Bullet starts with
    // this flag on; the short walk needs it off.
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* o : Stepped())
        if (o->isActive()) updateSingleAabb(o);
}

void BulletStepWorld::saveKinematicState(btScalar dt) {
    for (btCollisionObject* o : Stepped()) {
        btRigidBody* body = btRigidBody::upcast(o);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(dt);
    }
}

} // namespace engine::physics_detail
