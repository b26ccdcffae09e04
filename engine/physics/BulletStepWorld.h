#pragma once
// Internal to engine/physics: the Bullet world the PhysicsWorld steps. Bullet's step walks
// every collision object several times (kinematic velocities, island tags, boxes), and a
// world holds thousands of sleeping static trees, rocks and triggers that none of those walks
// changes. This world keeps the other objects in a list of their own, in the world's order,
// and walks only that list, so islands, boxes and the solver's order come out as Bullet's.
//
// A quiet object is a plain collision object added static and asleep; it must stay static
// and asleep while it is in the world (moving it with updateSingleAabb is fine).
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_detail {

class BulletStepWorld : public btDiscreteDynamicsWorld {
public:
    BulletStepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* config);

    void addCollisionObject(btCollisionObject* o, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* o) override;
    void removeRigidBody(btRigidBody* b) override;
    void updateAabbs() override;

    // Every object but the quiet ones, in the world's array order.
    const std::vector<btCollisionObject*>& Stepped();
    static bool Quiet(const btCollisionObject& o);

protected:
    void saveKinematicState(btScalar dt) override;

private:
    void Forget(btCollisionObject* o);

    std::vector<btCollisionObject*> stepped_;
    bool unsorted_ = false;  // a removal moved the world's last object into the gap
};

} // namespace engine::physics_detail
