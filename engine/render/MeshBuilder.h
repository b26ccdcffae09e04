#pragma once
// Builds flat-shaded low-poly meshes out of primitives. Every face is given an outward hint
// and wound so that it faces that way (clockwise seen from outside), whatever order the
// corners came in. Parts can carry a bone index for rigid skinning.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    MeshBuilder();

    // Applied to everything added after it is set.
    Color color = Color::White();
    int bone = 0;
    Mat4 transform{1};
    // uv given to every vertex added (a palette texture is sampled per part this way).
    Vec2 uv{0.1f, 0.5f};
    // Below 1, cylinders and spheres get that fraction of their segments and rings (far stand-ins).
    float detail = 1;

    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward);
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward);
    // Axis-aligned in the current transform.
    void Box(const Vec3& center, const Vec3& size);
    // A frustum of a cone between two points; r0 at a, r1 at b (0 = a point). Caps close the ends.
    void Cylinder(const Vec3& a, const Vec3& b, float r0, float r1, int segments, bool caps = true);
    // An ellipsoid (radii per axis) with rings × segments faces; jitter moves vertices by up to
    // that fraction of the radius (seeded) for a hand-made look.
    void Sphere(const Vec3& center, const Vec3& radii, int segments, int rings, float jitter = 0,
                uint32_t seed = 1);

    Mesh& mesh() { return *mesh_; }
    // Finishes (bounds, version) and hands over the mesh; the builder starts a new one.
    MeshPtr Build(const std::string& name);

private:
    void Vertex(const Vec3& p, const Vec3& n);
    int Detailed(int count, int least) const;
    MeshPtr mesh_;
};

} // namespace engine
