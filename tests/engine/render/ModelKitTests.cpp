#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/CreatureBuilder.h"
#include "engine/render/CreaturePoser.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {
// Valid data, and every face wound the way its normal points (front faces are culled
// otherwise, and lit from the wrong side).
void ExpectGoodMesh(const Mesh& m, const std::string& what) {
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
void ExpectFacesOutward(const Mesh& m, const std::string& what) {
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
} // namespace

TEST(ModelKit, EveryGeneratedStaticMeshIsValidAndFacesOutward) {
    for (auto& [name, m] : std::vector<std::pair<std::string, MeshPtr>>{
             {"cube", ModelKit::Cube()}, {"sphere", ModelKit::Sphere()}, {"cylinder", ModelKit::Cylinder()},
             {"rock", ModelKit::Rock(0)}, {"coin", ModelKit::Prop(PropKind::Coin)}})
        ExpectFacesOutward(*m, name);
    std::vector<std::pair<std::string, MeshPtr>> meshes;
    for (auto k : ModelKit::AllTreeKinds())
        for (uint32_t v = 0; v < 4; ++v) meshes.push_back({"tree " + std::to_string(int(k)), ModelKit::Tree(k, v)});
    for (auto k : ModelKit::AllPlantKinds()) meshes.push_back({"plant " + std::to_string(int(k)), ModelKit::Plant(k)});
    for (uint32_t v = 0; v < 4; ++v) meshes.push_back({"rock", ModelKit::Rock(v)});
    for (auto k : ModelKit::AllPropKinds()) meshes.push_back({ModelKit::Name(k), ModelKit::Prop(k)});
    for (auto& n : ModelKit::AntlerNames()) meshes.push_back({n, ModelKit::Antlers(n)});
    for (auto& [name, m] : meshes) {
        ASSERT_NE(m, nullptr) << name;
        // Flat plants, blades and ground patches have no inside; only check their data.
        bool flat = name.rfind("plant", 0) == 0 || name == "Trail" || name == "Footprint" || name == "Meadow";
        if (flat) {
            std::string why;
            EXPECT_TRUE(m->IsValid(&why)) << why;
        } else {
            ExpectGoodMesh(*m, name);
        }
    }
    EXPECT_EQ(ModelKit::Tree(TreeKind::Pine, 1), ModelKit::Tree(TreeKind::Pine, 1)) << "same kind and variant share a mesh";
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
    EXPECT_EQ(m->indices.size(), size_t(32 * 32 * 2 * 3));
    for (size_t i = 0; i < m->normals.size(); i += 97) EXPECT_GT(m->normals[i].y, 0) << i;
    for (size_t i = 0; i < m->positions.size(); i += 61)
        EXPECT_NEAR(f.HeightAt(m->positions[i].x, m->positions[i].z), m->positions[i].y, 1e-3f);
    EXPECT_NEAR(f.HeightAt(0, 0), 1.0f, 1e-3f) << "the central clearing is flat";
}

TEST(CreatureBuilder, EveryKindBuildsAValidSkinnedBodyThatPoses) {
    Engine eng;
    for (auto kind : CreatureBuilder::AllKinds()) {
        std::string name = CreatureBuilder::Name(kind);
        GameObject* a = CreatureBuilder::Build(eng, kind, name);
        auto* smr = a->GetComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_NE(smr, nullptr) << name;
        std::string why;
        EXPECT_TRUE(smr->sharedMesh()->IsValid(&why)) << why;
        auto* poser = a->GetComponent<CreaturePoser>();
        ASSERT_NE(poser, nullptr);
        Transform* leg = a->transform().Find("CG/Pelvis/LegBL");
        ASSERT_NE(leg, nullptr) << name;
        Quat rest = leg->localRotation();
        poser->Apply("Run", 0.25f);
        EXPECT_GT(math::Angle(rest, leg->localRotation()), 10.0f) << name << " legs do not move when running";
        Mesh posed;
        smr->BakeMesh(posed);
        EXPECT_TRUE(posed.IsValid(&why)) << why;
    }
    GameObject* giver = CreatureBuilder::BuildHumanoid(eng, "Giver", {0.3f, 0.2f, 0.6f, 1});
    EXPECT_NE(giver->transform().Find("Hips/Spine/Chest/Neck/Head"), nullptr);
}

TEST(CreatureBuilder, DeerHasTheBonePathsAndAntlerSetsTheGameLooksUp) {
    Engine eng;
    GameObject* deer = CreatureBuilder::Build(eng, CreatureKind::Deer, "Deer");
    Transform& t = deer->transform();
    EXPECT_NE(t.Find("CG/Pelvis/Spine/Spine1/Spine2"), nullptr);
    EXPECT_NE(t.Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Neck1/Head"), nullptr);
    EXPECT_NE(t.Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/Jaw/Tongue"), nullptr);
    Transform* head = t.Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Neck1/Head");
    for (auto& n : ModelKit::AntlerNames()) {
        Transform* a = head->Find(n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_EQ(a->gameObject().activeSelf(), n == "AntlersClassic") << n;
    }
}

TEST(CreaturePoser, StateNamesAndTagsPickTheMotion) {
    struct Case {
        const char* state;
        PoseMotion motion;
    };
    for (auto c : {Case{"Walk", PoseMotion::Walk}, Case{"Locomotion", PoseMotion::Walk}, Case{"Run", PoseMotion::Run},
                   Case{"Swim", PoseMotion::Swim}, Case{"Jump", PoseMotion::Jump}, Case{"Attack2", PoseMotion::Attack},
                   Case{"Eat", PoseMotion::Eat}, Case{"Death", PoseMotion::Die}, Case{"Idle", PoseMotion::Idle},
                   Case{"", PoseMotion::Idle}})
        EXPECT_EQ(CreaturePoser::Classify(c.state), c.motion) << c.state;
}
