/*
 * Checks generated shapes, the noise and shading helpers, terrain and the choice of a pose from a
 * state name. The primitives go through ExpectFacesOutward, which tests their data, winding and
 * facing together. Terrain is compared with the HeightField it was built from. No engine or window
 * is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RigPoser.h"
#include "engine/render/ModelKit.h"
#include "tests/engine/render/MeshChecks.h"

using namespace engine;
using MeshChecks::ExpectFacesOutward;

TEST(ModelKit, EveryPrimitiveIsValidAndFacesOutward) {
    for (auto& [name, m] : std::vector<std::pair<std::string, MeshPtr>>{
             {"cube", ModelKit::Cube()}, {"box", ModelKit::Box({2, 0.5f, 1})}, {"sphere", ModelKit::Sphere()},
             {"cylinder", ModelKit::Cylinder()}})
        ExpectFacesOutward(*m, name);
}

TEST(ModelKit, NoiseAndShadeAreRepeatableAndStayInRange) {
    EXPECT_EQ(ModelKit::Noise01(3, 7), ModelKit::Noise01(3, 7));
    EXPECT_NE(ModelKit::Noise01(3, 7), ModelKit::Noise01(4, 7));
    for (uint32_t i = 0; i < 200; ++i) {
        float n = ModelKit::Noise01(i, i * 3);
        EXPECT_GE(n, 0.0f);
        EXPECT_LT(n, 1.0f);
    }
    // 0.5 × 1.5 = 0.75 fits, while 0.8 × 1.5 = 1.2 is cut to 1.
    Color c = ModelKit::Shade({0.5f, 0.8f, 0.2f, 0.4f}, 1.5f);
    EXPECT_FLOAT_EQ(c.r, 0.75f);
    EXPECT_FLOAT_EQ(c.g, 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(c.a, 0.4f) << "alpha kept";
}

TEST(ModelKit, TerrainFollowsItsHeightFieldAndFacesUp) {
    HeightFieldSettings s;
    s.resolution = 33;
    s.size = 64;
    s.seed = 3;
    HeightField f = HeightField::Generate(s);
    MeshPtr m = ModelKit::Terrain(f, 0);
    std::string why;
    ASSERT_TRUE(m->IsValid(&why)) << why;
    // 33 samples a side make 32 cells, each of two triangles with three indices: 6144 in all.
    EXPECT_EQ(m->indices.size(), size_t(32 * 32 * 2 * 3));
    for (size_t i = 0; i < m->normals.size(); i += 97) EXPECT_GT(m->normals[i].y, 0) << i;
    // Vertices sit on the field's surface, so sampling it at their x and z must return their y; a
    // sparse stride is enough to show a shifted or swapped axis.
    for (size_t i = 0; i < m->positions.size(); i += 61)
        EXPECT_NEAR(f.HeightAt(m->positions[i].x, m->positions[i].z), m->positions[i].y, 1e-3f);
    EXPECT_NEAR(f.HeightAt(0, 0), 1.0f, 1e-3f) << "the central clearing is flat";
}

TEST(RigPoser, StateNamesAndTagsPickTheMotion) {
    struct Case {
        const char* state;
        PoseMotion motion;
    };
    // Several names may share a motion: Walk and Locomotion both walk. A trailing digit does not
    // matter, as in Attack2, and an empty name falls back to Idle.
    for (auto c : {Case{"Walk", PoseMotion::Walk}, Case{"Locomotion", PoseMotion::Walk}, Case{"Run", PoseMotion::Run},
                   Case{"Swim", PoseMotion::Swim}, Case{"Jump", PoseMotion::Jump}, Case{"Attack2", PoseMotion::Attack},
                   Case{"Eat", PoseMotion::Eat}, Case{"Death", PoseMotion::Die}, Case{"Idle", PoseMotion::Idle},
                   Case{"", PoseMotion::Idle}})
        EXPECT_EQ(RigPoser::Classify(c.state), c.motion) << c.state;
}
