// The engine's Bullet world skips its quiet statics in the step's walks; fed the same objects
// and removals, it must step exactly (bit for bit) as the library's own world does.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/BulletStepWorld.h"

namespace {

using engine::physics_detail::BulletStepWorld;

// A complete small simulation, generic over the world class, so that the same calls can be made on
// the library's world and on the engine's. It owns the shapes and objects, while the world merely
// points to them.
template <class World> struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape ground{btVector3(50, 0.5f, 50)};
    btSphereShape ball{0.4f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* pusher = nullptr;
    btCollisionObject* sensor = nullptr;  // rides ahead of the pusher, as a carried trigger does

    // With this off, the world refreshes the bounding boxes of active objects and leaves sleeping
    // ones alone.
    Scene() { world.setForceUpdateAllAabbs(false); }
    // Members are destroyed in reverse order, so the objects would go before the world that still
    // points to them. They are taken out first, from the end of the array, until it is empty.
    ~Scene() {
        while (world.getNumCollisionObjects() > 0)
            world.removeCollisionObject(world.getCollisionObjectArray()[world.getNumCollisionObjects() - 1]);
    }

    // Makes plain collision objects, not rigid bodies. The kinematic sensor comes through here as
    // well, so an entry in the list of statics can move.
    btCollisionObject* AddStatic(btCollisionShape* shape, btVector3 at, bool trigger = false, bool kinematic = false) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        int flags = kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        // A static starts asleep and so counts as inactive; a kinematic object is kept awake
        // because it is moved by hand.
        o->setActivationState(kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(o.get(), 1, -1);
        statics.push_back(std::move(o));
        return statics.back().get();
    }

    // A mass of 0 skips the inertia, and the library then treats the body as immovable; the
    // kinematic flag is added on top for the pusher.
    btRigidBody* AddBody(btVector3 at, float mass, bool kinematic = false) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) box.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &box, inertia);
        auto b = std::make_unique<btRigidBody>(info);
        // Each body is turned 0.1 radians further than the one before, so the fourth has 0.3. The
        // angle depends on how many bodies were added, so both scenes must add them in the same
        // order.
        b->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.1f * float(bodies.size())), at));
        if (kinematic) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // No body may fall asleep, so all of them stay in the comparison for the whole run.
        b->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(b.get(), 1, -1);
        bodies.push_back(std::move(b));
        return bodies.back().get();
    }

    // The tests refer to objects by the order made here. Static 0 is the ground, 1 to 12 are the
    // boxes and 13 is the sensor. Boxes 1, 5 and 9 are triggers. Four towers of three give bodies
    // 0 to 11, and the pusher is body 12.
    void Build() {
        AddStatic(&ground, btVector3(0, -0.5f, 0));
        for (int i = 0; i < 12; ++i) {
            AddStatic(&box, btVector3(-8 + 1.5f * float(i), 0.5f, 6), i % 4 == 0);
            // Towers of boxes, each one island that the solver walks in the world's order.
            for (int k = 0; k < 3 && i % 3 == 0; ++k) AddBody(btVector3(-8 + 1.5f * float(i), 1.6f + 1.05f * float(k), 0), 1);
        }
        sensor = AddStatic(&ball, btVector3(0, 1, 0), true, true);
        pusher = AddBody(btVector3(-12, 0.6f, 0), 0, true);
    }

    // Moves the pusher 0.08 along x once per call, whatever n is, and then steps the world n
    // times.
    void Step(int n) {
        btTransform t = pusher->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(0.08f, 0, 0));
        pusher->setWorldTransform(t);
        // The same transform is moved on from the pusher's new position, which keeps the sensor 1
        // ahead and 0.5 above.
        t.setOrigin(t.getOrigin() + btVector3(1, 0.5f, 0));
        sensor->setWorldTransform(t);
        // Zero substeps makes the library take one step of exactly the given length, with no time
        // carried over or interpolated.
        for (int i = 0; i < n; ++i) world.stepSimulation(1.0f / 50, 0);
    }

    // Removal leaves the object in its vector, so the later indices stay valid and the world can
    // let go of it before it is freed.
    void Remove(size_t staticIndex) { world.removeCollisionObject(statics[staticIndex].get()); }
    void RemoveBody(size_t bodyIndex) { world.removeRigidBody(bodies[bodyIndex].get()); }
};

template <class A, class B> void ExpectSameBodies(const Scene<A>& a, const Scene<B>& b, int step) {
    ASSERT_EQ(a.bodies.size(), b.bodies.size());
    for (size_t i = 0; i < a.bodies.size(); ++i) {
        const btTransform& ta = a.bodies[i]->getWorldTransform();
        const btTransform& tb = b.bodies[i]->getWorldTransform();
        // The transform is packed into 16 numbers first, because its vectors have a spare fourth
        // component that could differ without meaning anything.
        btScalar fa[16], fb[16];
        ta.getOpenGLMatrix(fa);
        tb.getOpenGLMatrix(fb);
        EXPECT_EQ(0, std::memcmp(fa, fb, sizeof fa)) << "body " << i << " after step " << step;
        EXPECT_EQ(a.bodies[i]->getLinearVelocity(), b.bodies[i]->getLinearVelocity()) << "body " << i;
    }
    // Equal manifold counts show that both worlds track the same number of touching pairs, which
    // positions alone might hide for a while.
    EXPECT_EQ(a.dispatcher.getNumManifolds(), b.dispatcher.getNumManifolds()) << "after step " << step;
}

TEST(BulletStepWorld, StepsBitForBitAsTheLibraryWorldThroughAddsAndRemovals) {
    Scene<btDiscreteDynamicsWorld> plain;
    Scene<BulletStepWorld> ours;
    plain.Build();
    ours.Build();
    int step = 0;
    // Removals in the middle of the world's array move its last object into the gap, so the
    // stepped objects' order changes under the list: each phase checks it is followed.
    auto phase = [&](auto&& change) {
        // The change is a generic lambda, so one piece of code is applied to both scene types
        // before the next fifteen steps.
        change(plain);
        change(ours);
        for (int i = 0; i < 15; ++i, ++step) {
            plain.Step(1);
            ours.Step(1);
            ExpectSameBodies(plain, ours, step);
        }
    };
    phase([](auto&) {});
    // Statics 1 and 5 are both triggers.
    phase([](auto& s) { s.Remove(1); s.Remove(5); });
    // Body 0 is the bottom of the first tower, so the two above it fall.
    phase([](auto& s) { s.RemoveBody(0); s.AddStatic(&s.box, btVector3(3, 0.5f, -4)); });
    // Static 0 is the ground, so from here on the loose bodies drop.
    phase([](auto& s) { s.AddBody(btVector3(1, 4, 0.2f), 2); s.Remove(0); });
    // Takes out the middle of the second tower and the moving sensor. Step still writes the
    // sensor's transform afterwards, which works because the scene keeps owning it.
    phase([](auto& s) { s.RemoveBody(4); s.Remove(13); s.AddBody(btVector3(-2, 3, 0), 1); });
    EXPECT_GT(ours.dispatcher.getNumManifolds(), 0);
}

TEST(BulletStepWorld, StepsOnlyTheObjectsThatCanChange) {
    Scene<BulletStepWorld> s;
    s.Build();
    // Ground and twelve static boxes stay out; the sensor, towers and pusher are stepped.
    EXPECT_EQ(s.world.Stepped().size(), 1u + s.bodies.size());
    s.Remove(13);  // the kinematic sensor
    s.RemoveBody(2);
    // The sensor's extra place is gone, and one of the 13 bodies has left the world though it is
    // still in the scene's vector, so 12 remain.
    EXPECT_EQ(s.world.Stepped().size(), s.bodies.size() - 1);
    // Indices must rise strictly: the stepped list has to follow the order of the world's own
    // array, and no object may appear twice.
    int last = -1;
    for (const btCollisionObject* o : s.world.Stepped()) {
        EXPECT_GT(o->getWorldArrayIndex(), last);
        last = o->getWorldArrayIndex();
    }
}

} // namespace
