/*
 * Assembles flat-shaded meshes from simple shapes. Box, Cylinder and Sphere all come down to
 * Triangle, directly or through Quad, which applies the current transform and writes three
 * vertices of its own with the current colour, uv and bone. Those settings must therefore be set
 * before a shape is added, and they carry over after Build hands out the mesh and starts an empty
 * one.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace engine {

namespace {
// A small hash noise: same seed and inputs give the same value on every platform.
float Hash01(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // Divides by 2^24, one more than the largest masked value, so the result stays below 1.
    return float(x & 0xffffff) / float(0x1000000);
}

Vec3 AnyPerpendicular(const Vec3& d) {
    // Switches to the x axis when d is nearly vertical, since a cross product with a parallel axis
    // has no length to normalise.
    Vec3 a = std::abs(d.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, a));
}
} // namespace

MeshBuilder::MeshBuilder() : mesh_(std::make_shared<Mesh>()) {}

void MeshBuilder::Vertex(const Vec3& p, const Vec3& n) {
    mesh_->positions.push_back(p);
    mesh_->normals.push_back(n);
    mesh_->colors.push_back(color);
    mesh_->uvs.push_back(uv);
    mesh_->boneIndices.push_back(uint8_t(bone));
}

// Corners may come in either winding: outward decides, and b and c are swapped if the normal
// points the other way. The test uses transformed values, so mirroring transforms also come out
// facing outwards. outward needs no unit length.
void MeshBuilder::Triangle(const Vec3& a0, const Vec3& b0, const Vec3& c0, const Vec3& outward0) {
    Vec3 a = Vec3(transform * Vec4(a0, 1)), b = Vec3(transform * Vec4(b0, 1)), c = Vec3(transform * Vec4(c0, 1));
    Vec3 outward = glm::mat3(transform) * outward0;
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // Returns before anything is written, so a dropped triangle leaves no stray vertices.
    if (len < 1e-10f) return;  // degenerate
    n /= len;
    if (glm::dot(n, outward) < 0) {
        std::swap(b, c);
        n = -n;
    }
    uint32_t base = uint32_t(mesh_->positions.size());
    Vertex(a, n);
    Vertex(b, n);
    Vertex(c, n);
    mesh_->indices.insert(mesh_->indices.end(), {base, base + 1, base + 2});
}

// Corners must follow the outline in order, as the quad is split along a to c.
void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

void MeshBuilder::Box(const Vec3& c, const Vec3& s) {
    Vec3 h = s * 0.5f;
    Vec3 p[8];
    // Bits 0, 1 and 2 of i pick the side in x, y and z: corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) p[i] = c + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    Quad(p[0], p[2], p[6], p[4], {-1, 0, 0});
    Quad(p[1], p[3], p[7], p[5], {1, 0, 0});
    Quad(p[0], p[1], p[5], p[4], {0, -1, 0});
    Quad(p[2], p[3], p[7], p[6], {0, 1, 0});
    Quad(p[0], p[1], p[3], p[2], {0, 0, -1});
    Quad(p[4], p[5], p[7], p[6], {0, 0, 1});
}

// Scales a count by detail without going under least, yet never raises a count that was already
// lower. At detail 0.25 with least 3, 16 becomes 4, 8 becomes 3 and 2 stays 2.
int MeshBuilder::Detailed(int count, int least) const {
    if (detail >= 1) return count;
    return std::max(std::min(count, least), int(std::lround(float(count) * detail)));
}

void MeshBuilder::Cylinder(const Vec3& a, const Vec3& b, float r0, float r1, int segments, bool caps) {
    segments = std::max(3, Detailed(segments, 3));
    Vec3 axis = b - a;
    float len = glm::length(axis);
    if (len < 1e-6f) return;
    Vec3 d = axis / len;
    Vec3 u = AnyPerpendicular(d), v = glm::cross(d, u);
    auto ring = [&](const Vec3& center, float r, int i) {
        float t = 2 * math::kPi * float(i) / float(segments);
        return center + (u * std::cos(t) + v * std::sin(t)) * r;
    };
    for (int i = 0; i < segments; ++i) {
        Vec3 a0 = ring(a, r0, i), a1 = ring(a, r0, i + 1), b0 = ring(b, r1, i), b1 = ring(b, r1, i + 1);
        Vec3 mid = (a0 + a1 + b0 + b1) * 0.25f;
        // Removing the part of mid that runs along the axis leaves the direction straight out from
        // it.
        Vec3 out = mid - (a + d * glm::dot(mid - a, d));
        // A radius of zero shrinks that end to a point, so one triangle per segment is enough and
        // the end gets no cap.
        if (r1 <= 0)
            Triangle(a0, a1, b, out);
        else if (r0 <= 0)
            Triangle(a, b0, b1, out);
        else
            Quad(a0, a1, b1, b0, out);
        if (caps && r0 > 0) Triangle(a, a0, a1, -d);
        if (caps && r1 > 0) Triangle(b, b0, b1, d);
    }
}

void MeshBuilder::Sphere(const Vec3& c, const Vec3& r, int segments, int rings, float jitter, uint32_t seed) {
    segments = std::max(3, Detailed(segments, 3));
    rings = std::max(2, Detailed(rings, 3));
    auto point = [&](int ring, int seg) {
        // Wraps the last column onto column 0, so both sides of the seam get the same jitter and
        // meet exactly.
        seg %= segments;
        float phi = math::kPi * float(ring) / float(rings);
        float th = 2 * math::kPi * float(seg) / float(segments);
        Vec3 unit(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
        float k = 1;
        // A jitter of 0.2 scales the radius by 0.8 to 1.2. The poles are left out, because each
        // segment would otherwise move the shared tip differently.
        if (jitter > 0 && ring > 0 && ring < rings)
            k += (Hash01(seed * 7919u + uint32_t(ring) * 131u + uint32_t(seg)) - 0.5f) * 2 * jitter;
        return c + unit * r * k;
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            Vec3 p00 = point(i, j), p01 = point(i, j + 1), p10 = point(i + 1, j), p11 = point(i + 1, j + 1);
            Vec3 out = (p00 + p01 + p10 + p11) * 0.25f - c;
            // In the first and last rows two of the four corners meet at the pole, which leaves
            // one triangle.
            if (i == 0)
                Triangle(p00, p10, p11, out);
            else if (i == rings - 1)
                Triangle(p00, p01, p10, out);
            else
                Quad(p00, p01, p11, p10, out);
        }
}

MeshPtr MeshBuilder::Build(const std::string& name) {
    MeshPtr m = std::move(mesh_);
    m->name = name;
    // Every vertex was given a bone index, but without bind poses Mesh::IsValid would reject them
    // as out of range.
    if (m->bindPoses.empty()) m->boneIndices.clear();
    m->MarkChanged();
    // The move left mesh_ null, and Vertex needs a mesh to write to.
    mesh_ = std::make_shared<Mesh>();
    return m;
}

} // namespace engine
