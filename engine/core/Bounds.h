#pragma once
// Axis-aligned box, world or local units: centre and half size.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half size

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    bool Contains(const Vec3& p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    void Encapsulate(const Vec3& p) {
        Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        *this = FromMinMax(lo, hi);
    }
    // The box around this one after the transform.
    Bounds Transformed(const Mat4& m) const {
        Vec3 c = Vec3(m * Vec4(center, 1));
        Vec3 e{0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
        return {c, e};
    }
};

} // namespace engine
