// Collider shapes: the library shape built from a collider's fields, placed on its own or in
// its body's compound, and retired once nothing points at it.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletHeightfield.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

using namespace physics_detail;

// Works from the shape and scale that Rebuild has just copied into the slot. Null means that the
// collider takes no part in the simulation.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(ColliderSlot& s) {
    Collider& c = *s.collider;
    ColliderShape sh = s.shape;
    Vec3 sc = s.scale;
    s.mesh.reset();
    switch (sh.kind) {
    case ColliderShape::Kind::None: return nullptr;
    case ColliderShape::Kind::Box: {
        Vec3 size = sh.dims;
        if (!Finite(size)) {
            Log::Warning("BoxCollider on " + Describe(c) + " has a non-finite size; using 1");
            size = Vec3(1);
        }
        if (size.x < 0 || size.y < 0 || size.z < 0) {
            Log::Warning("BoxCollider on " + Describe(c) + " has a negative size; using its magnitude");
            size = glm::abs(size);
        }
        // Bullet wants half extents: size 2 at scale 3 gives 3.
        Vec3 half = size * sc * 0.5f;
        float smallest = std::min({half.x, half.y, half.z});
        if (smallest <= 1e-6f) return nullptr;  // a flat or zero box is deliberately untouchable
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin shrinks with thin boxes so that it never takes up most of their thickness: a
        // smallest half extent of 0.05 gives 0.01, and from 0.2 upwards it stays at 0.04.
        box->setMargin(std::min(0.04f, smallest * 0.2f));
        return box;
    }
    case ColliderShape::Kind::Sphere: {
        float r = sh.dims.x;
        if (!std::isfinite(r) || r <= 0) {
            Log::Warning("SphereCollider on " + Describe(c) + " has radius " + std::to_string(r) +
                         "; it collides with nothing until the radius is positive");
            return nullptr;
        }
        // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale
        // (1, 2, 1) becomes 1.
        float k = std::max({sc.x, sc.y, sc.z});
        if (r * k <= 1e-6f) return nullptr;
        return std::make_unique<btSphereShape>(r * k);
    }
    case ColliderShape::Kind::Capsule: {
        float r = sh.dims.x, h = sh.dims.y;
        int dir = int(sh.dims.z);
        if (!std::isfinite(r) || r <= 0 || !std::isfinite(h)) {
            Log::Warning("CapsuleCollider on " + Describe(c) + " has radius " + std::to_string(r) + ", height " +
                         std::to_string(h) + "; it collides with nothing until they are valid");
            return nullptr;
        }
        if (dir < 0 || dir > 2) {
            Log::Warning("CapsuleCollider on " + Describe(c) + " has direction " + std::to_string(dir) +
                         "; using Y");
            dir = 1;
        }
        float axisScale = sc[dir];
        // The other two axes, wrapping round: for direction 1 they are 2 and 0.
        float radScale = std::max(sc[(dir + 1) % 3], sc[(dir + 2) % 3]);
        float rr = r * radScale;
        // The height includes both round ends, while Bullet wants only the straight part: height 2
        // and radius 0.5 leave 1. A height below twice the radius leaves 0, which is a sphere.
        float cyl = std::max(0.0f, h * axisScale - 2 * rr);
        if (rr <= 1e-6f) return nullptr;
        if (dir == 0) return std::make_unique<btCapsuleShapeX>(rr, cyl);
        if (dir == 2) return std::make_unique<btCapsuleShapeZ>(rr, cyl);
        return std::make_unique<btCapsuleShape>(rr, cyl);
    }
    case ColliderShape::Kind::Mesh: {
        auto& m = static_cast<MeshCollider&>(c);
        const auto& v = m.vertices();
        const auto& idx = m.indices();
        // Bullet's vertex array only points at its data, so the copies live in the slot and must
        // not change while the shape exists.
        s.meshVertices.clear();
        s.meshIndices.clear();
        for (const Vec3& p : v) {
            // A non-finite vertex is moved to the origin rather than dropped, because dropping it
            // would shift the numbers that the indices refer to.
            Vec3 q = Finite(p) ? p * sc : Vec3(0);
            s.meshVertices.insert(s.meshVertices.end(), {q.x, q.y, q.z});
        }
        // Leftover indices that do not fill a triangle are ignored: 7 indices give 2 triangles.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
            s.meshIndices.insert(s.meshIndices.end(), {int(idx[i]), int(idx[i + 1]), int(idx[i + 2])});
        }
        if (s.meshIndices.empty()) return nullptr;
        auto arr = std::make_unique<btTriangleIndexVertexArray>(int(s.meshIndices.size() / 3), s.meshIndices.data(),
                                                                int(3 * sizeof(int)), int(v.size()),
                                                                s.meshVertices.data(), int(3 * sizeof(btScalar)));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(arr.get(), true);
        // Moving the pointer does not move the array, so the address held by the shape stays
        // valid.
        s.mesh = std::move(arr);
        return shape;
    }
    case ColliderShape::Kind::Terrain: {
        auto& t = static_cast<TerrainCollider&>(c);
        // One cell of the height grid needs two samples each way.
        if (t.width() < 2 || t.depth() < 2) return nullptr;
        // The height field reads from this copy without owning it, so the slot must keep it as
        // long as the shape.
        s.heights = t.heights();
        auto [lo, hi] = std::minmax_element(s.heights.begin(), s.heights.end());
        float minH = *lo, maxH = *hi;
        // Flat terrain gets a slightly higher top, so that its height range is not empty.
        if (maxH - minH < 1e-4f) maxH = minH + 1e-4f;
        auto hf = std::make_unique<BulletHeightfield>(t.width(), t.depth(), s.heights.data(), 1.0f, minH,
                                                              maxH, 1, PHY_FLOAT, false);
        // Samples are built one unit apart and spread here: spacing 2 at X scale 3 puts them 6
        // apart.
        hf->setLocalScaling(btVector3(t.spacing() * sc.x, sc.y, t.spacing() * sc.z));
        return hf;
    }
    }
    return nullptr;
}

// Rebuild calls this before it overwrites the slot's layer, so the layer touched is the one the
// object was on.
void PhysicsWorld::Impl::RemoveStandalone(ColliderSlot& s) {
    if (s.object) {
        world.removeCollisionObject(s.object.get());
        s.object.reset();
        TouchLayer(s.layer);
    }
}

// Only takes the collider off the body's list. The compound itself still points at the shape until
// SyncBody rebuilds it.
void PhysicsWorld::Impl::LeaveCompound(ColliderSlot& s) {
    if (!s.inCompound) return;
    if (s.body) {
        std::erase(s.body->children, &s);
        s.body->shapeDirty = true;
    }
    s.inCompound = false;
    s.childIndex = -1;
}

// The old shape is kept rather than freed because a compound may still point at it. SyncNow
// empties the retired list at its end, after the bodies have been synced.
void PhysicsWorld::Impl::RetireShape(ColliderSlot& s) {
    if (s.btShape) retired.push_back(std::move(s.btShape));
    if (s.mesh) {
        // The mesh shape points into these; keep them with it until it goes.
        struct Holder : btEmptyShape {
            std::unique_ptr<btStridingMeshInterface> mesh;
            std::vector<btScalar> v;
            std::vector<int> i;
        };
        // Deriving the holder from a shape lets it sit in the same retired list.
        auto h = std::make_unique<Holder>();
        h->mesh = std::move(s.mesh);
        h->v = std::move(s.meshVertices);
        h->i = std::move(s.meshIndices);
        retired.push_back(std::move(h));
    }
}

// The collider first leaves its old place using the old slot values, and only then are the new
// ones read. These copies are what SyncCollider compares against later.
void PhysicsWorld::Impl::Rebuild(ColliderSlot& s) {
    Collider& c = *s.collider;
    RemoveStandalone(s);
    LeaveCompound(s);
    RetireShape(s);
    // Cleared even if no shape results, so an invalid collider is not retried, nor its warning
    // logged, until something changes.
    s.needsRebuild = false;
    s.shape = c.Shape();
    s.trigger = c.isTrigger();
    s.layer = c.gameObject().layer();
    s.scale = AbsScale(c.transform());
    s.version = c.transform().version();
    s.btShape = MakeShape(s);
    if (!s.btShape) return;
    s.btShape->setUserPointer(&s);
    bool primitive = s.shape.kind == ColliderShape::Kind::Box || s.shape.kind == ColliderShape::Kind::Sphere ||
                     s.shape.kind == ColliderShape::Kind::Capsule;
    // Solid primitives become part of the body's compound. A trigger needs its own object, because
    // the no-contact-response flag applies to a whole object.
    if (s.body && !s.trigger && primitive) {
        s.inCompound = true;
        s.body->children.push_back(&s);
        s.body->shapeDirty = true;
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.btShape.get());
    s.object->setUserIndex(kColliderObject);
    s.object->setUserPointer(&s);
    int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    // Statics sleep: the world then skips their boxes each step, and Sync refreshes the
    // box of one that moved.
    s.object->setActivationState(s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.object->setWorldTransform(ColliderPose(s));
    // Group 1 with mask -1 lets this object through Bullet's own group test; layers play no part
    // in these numbers.
    world.addCollisionObject(s.object.get(), 1, -1);
    TouchLayer(s.layer);
}

// Removing the object drops its cached pairs, so adding it again makes Bullet filter them afresh
// after a layer change.
void PhysicsWorld::Impl::Readd(ColliderSlot& s) {
    if (!s.object) return;
    world.removeCollisionObject(s.object.get());
    world.addCollisionObject(s.object.get(), 1, -1);
    TouchLayer(s.layer);
}

} // namespace engine
