#pragma once
// Checks shared by the tests of generated meshes, engine primitives and game art alike.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Mesh.h"

namespace MeshChecks {

using engine::Mesh;
using engine::Vec3;

// Valid data, and every face wound the way its normal points (front faces are culled
// otherwise, and lit from the wrong side).
inline void ExpectGoodMesh(const Mesh& m, const std::string& what) {
    std::string why;
    EXPECT_TRUE(m.IsValid(&why)) << what << ": " << why;
    int disagree = 0;
    for (size_t i = 0; i + 2 < m.indices.size() && !m.normals.empty(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], d = m.positions[m.indices[i + 2]];
        if (glm::dot(glm::cross(b - a, d - a), m.normals[m.indices[i]]) < 0) ++disagree;
    }
    EXPECT_EQ(disagree, 0) << what;
}

// Convex shapes: faces point away from the centre.
inline void ExpectFacesOutward(const Mesh& m, const std::string& what) {
    ExpectGoodMesh(m, what);
    Vec3 c = m.bounds().center;
    float outward = 0, total = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], d = m.positions[m.indices[i + 2]];
        Vec3 n = glm::cross(b - a, d - a);
        float area = glm::length(n);
        if (area < 1e-9f) continue;
        total += area;
        if (glm::dot(n, (a + b + d) / 3.0f - c) > 0) outward += area;
    }
    EXPECT_GT(outward, total * 0.99f) << what << " looks inside out";
}

} // namespace MeshChecks
