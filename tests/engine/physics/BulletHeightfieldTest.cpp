// The terrain shape reads its vertices from a table; every walk must hand out exactly the
// triangles the library's own heightfield does, in the same order with the same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/physics/BulletHeightfield.h"

namespace {

using engine::physics_detail::BulletHeightfield;

// Flattens each triangle into eleven floats, nine coordinates and then the part and index numbers.
// Two recordings are equal when the triangles, their vertex order and the order of the calls are
// all the same.
struct Recorder : btTriangleCallback {
    std::vector<float> out;
    void processTriangle(btVector3* t, int part, int index) override {
        for (int i = 0; i < 3; ++i) out.insert(out.end(), {t[i].x(), t[i].y(), t[i].z()});
        out.insert(out.end(), {float(part), float(index)});
    }
};

// One way of cutting the grid's quads into triangles. The edge flip is given to the constructors,
// the other three flags through setters after construction.
struct Split {
    const char* name;
    bool flipQuadEdges, diamond, zigzag, flipWinding;
};

class BulletHeightfieldTable : public ::testing::TestWithParam<Split> {};

TEST_P(BulletHeightfieldTable, HandsOutTheLibrarysTrianglesForAnyBox) {
    const Split& split = GetParam();
    const int w = 23, d = 17;
    // The shapes keep a pointer to this data, so the vector must outlive both and must not be
    // resized. The heights stay within 3 + 2 = 5 of zero, which matches the -5 to 5 range the
    // constructors are told.
    std::vector<float> heights(size_t(w * d));
    for (int j = 0; j < d; ++j)
        for (int x = 0; x < w; ++x) heights[size_t(j * w + x)] = 3 * std::sin(0.7f * float(x)) + 2 * std::cos(0.4f * float(j * j));
    btHeightfieldTerrainShape plain(w, d, heights.data(), 1.0f, -5, 5, 1, PHY_FLOAT, split.flipQuadEdges);
    BulletHeightfield ours(w, d, heights.data(), 1.0f, -5, 5, 1, PHY_FLOAT, split.flipQuadEdges);
    // The cast gives the list one element type, so the same base-class setters run on both shapes.
    for (btHeightfieldTerrainShape* s : {&plain, static_cast<btHeightfieldTerrainShape*>(&ours)}) {
        s->setUseDiamondSubdivision(split.diamond);
        s->setUseZigzagSubdivision(split.zigzag);
        s->setFlipTriangleWinding(split.flipWinding);
        s->setLocalScaling(btVector3(1.5f, 1.1f, 0.75f));
    }
    // Boxes inside, across the edges, between grid points, above and below the surface.
    int walked = 0;
    // Scaled, the terrain reaches 16.5 either way in x and 6 in z, while the centres run from
    // about -22 to 23 and -9 to 9, so some boxes miss it. The factors 7 and 13 share no divisor
    // with 300, so z and height visit all their 300 values in different orders.
    for (int i = 0; i < 300; ++i) {
        float cx = -22 + 0.151f * float(i), cz = -9 + 0.0613f * float(i * 7 % 300);
        float cy = -7 + 0.047f * float(i * 13 % 300), r = 0.05f + 0.02f * float(i % 40);
        btVector3 lo(cx - r, cy - r, cz - r), hi(cx + r, cy + r, cz + r);
        Recorder a, b;
        plain.processAllTriangles(&a, lo, hi);
        ours.processAllTriangles(&b, lo, hi);
        // Fatal on a size mismatch, because the memcmp below reads as many bytes from both
        // recordings.
        ASSERT_EQ(a.out.size(), b.out.size()) << split.name << ", box " << i;
        if (!a.out.empty())
            EXPECT_EQ(0, std::memcmp(a.out.data(), b.out.data(), a.out.size() * sizeof(float))) << split.name << ", box " << i;
        walked += a.out.empty() ? 0 : 1;
    }
    // Two empty recordings also agree, so without this count the test could pass while comparing
    // nothing.
    EXPECT_GT(walked, 100) << "most boxes should meet the surface";
}

INSTANTIATE_TEST_SUITE_P(Splits, BulletHeightfieldTable,
                         ::testing::Values(Split{"plain", false, false, false, false},
                                           Split{"flipped quad edges", true, false, false, false},
                                           Split{"diamond", false, true, false, false},
                                           Split{"zigzag", false, false, true, false},
                                           Split{"flipped winding", false, false, false, true}),
                         [](const auto& info) {
                             // Test names may not hold spaces, so "flipped quad edges" becomes
                             // "flipped_quad_edges".
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

} // namespace
