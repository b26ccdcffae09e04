/*
 * Builds whole creatures in a bare engine and checks the parts that other code finds by path, name
 * or index. Build returns an object tree with bones, a RigPoser that turns them and skinned bodies
 * that follow, so the tests change a bone, shape weight or state and then read the baked or
 * deformed mesh. Later tests cover when a rig is posed, which rig owns a body, and when antlers
 * are merged into the body's draw. Bodies and antlers are told apart by index counts, so those
 * tests depend on the shared mesh holding the body alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RigPoser.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/art/Antlers.h"
#include "game/art/CreatureBuilder.h"
#include "game/art/DeerBones.h"

using namespace engine;
using namespace Fernwick::Art;

TEST(CreatureBuilder, EveryKindBuildsAValidSkinnedBodyThatPoses) {
    Engine eng;
    for (auto kind : CreatureBuilder::AllKinds()) {
        std::string name = CreatureBuilder::Name(kind);
        GameObject* a = CreatureBuilder::Build(eng, kind, name);
        auto* smr = a->GetComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_NE(smr, nullptr) << name;
        std::string why;
        EXPECT_TRUE(smr->sharedMesh()->IsValid(&why)) << why;
        auto* poser = a->GetComponent<RigPoser>();
        ASSERT_NE(poser, nullptr);
        Transform* leg = a->transform().Find(DeerBones::kHindLegLeft);
        ASSERT_NE(leg, nullptr) << name;
        // Copied before the pose is applied, because Apply turns this same bone in place.
        Quat rest = leg->localRotation();
        poser->Apply("Run", 0.25f);
        EXPECT_GT(math::Angle(rest, leg->localRotation()), 10.0f) << name << " legs do not move when running";
        // Baked after posing, so the validity check covers the deformed vertices and not just the
        // mesh at rest.
        Mesh posed;
        smr->BakeMesh(posed);
        EXPECT_TRUE(posed.IsValid(&why)) << why;
    }
    // The humanoid has a builder of its own and is not reached by the loop over the kinds, so its
    // bone path is checked separately.
    GameObject* giver = CreatureBuilder::BuildHumanoid(eng, "Giver", {0.3f, 0.2f, 0.6f, 1});
    EXPECT_NE(giver->transform().Find("Hips/Spine/Chest/Neck/Head"), nullptr);
}

TEST(CreatureBuilder, DeerHasTheBonePathsAndAntlerSetsTheGameLooksUp) {
    Engine eng;
    GameObject* deer = CreatureBuilder::Build(eng, CreatureKind::Deer, "Deer");
    Transform& t = deer->transform();
    for (const char* path : {DeerBones::kSpine2, DeerBones::kNeck, DeerBones::kHead, DeerBones::kHatSlot,
                             DeerBones::kJaw, DeerBones::kTongue, DeerBones::kHindLegLeft})
        EXPECT_NE(t.Find(path), nullptr) << path;
    Transform* head = t.Find(DeerBones::kHead);
    ASSERT_NE(head, nullptr);
    for (auto& n : Antlers::Names()) {
        // Every antler set hangs under the head from the start and only the classic one is active.
        // Find returns the inactive ones too, so changing antlers is a matter of switching objects
        // on and off.
        Transform* a = head->Find(n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_EQ(a->gameObject().activeSelf(), n == "AntlersClassic") << n;
    }
}

TEST(CreatureBuilder, DeerBodyShapesAndBonesMoveTheDrawnBody) {
    Engine eng;
    GameObject* deer = CreatureBuilder::Build(eng, CreatureKind::Deer, "Deer");
    auto* smr = deer->transform().Find("Body")->gameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(smr, nullptr);
    // The loop below indexes nine shapes and nine names, so any other count must end the test
    // first. The order has to match as well, since weights are set by index.
    ASSERT_EQ(smr->sharedMesh()->blendShapeCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(smr->sharedMesh()->blendShapes[i].name, CreatureBuilder::BlendShapeNames()[i]);
        Mesh rest, shaped;
        smr->SetBlendShapeWeight(i, 0);
        smr->BakeMesh(rest);
        smr->SetBlendShapeWeight(i, 100);
        smr->BakeMesh(shaped);
        float moved = 0;
        // Baking keeps the vertex order, so equal indices are the same vertex. The largest single
        // movement is taken because a shape may touch only a small part of the body.
        for (size_t v = 0; v < rest.positions.size(); ++v) moved = std::max(moved, math::Distance(rest.positions[v], shaped.positions[v]));
        EXPECT_GT(moved, 0.005f) << "shape " << i << " moves nothing";
        // Back to zero, so that the next shape is measured alone and the neck check below starts
        // from an unshaped body.
        smr->SetBlendShapeWeight(i, 0);
    }
    // Lowering the neck moves the head's vertices, not the hooves.
    Mesh before, after;
    smr->BakeMesh(before);
    deer->transform().Find(DeerBones::kNeck)->SetLocalRotation(math::Euler(60, 0, 0));
    smr->BakeMesh(after);
    float top = 0, bottom = 0;
    for (size_t v = 0; v < before.positions.size(); ++v) {
        float d = math::Distance(before.positions[v], after.positions[v]);
        // Vertices are sorted by their height before the neck moved. Using the later height could
        // drop a lowered head vertex from the group it belongs to.
        if (before.positions[v].y > 1.4f) top = std::max(top, d);
        if (before.positions[v].y < 0.1f) bottom = std::max(bottom, d);
    }
    EXPECT_GT(top, 0.1f);
    EXPECT_LT(bottom, 1e-4f);
}

TEST(CreatureBuilder, AFarCreatureIsDeformedFromItsFarBody) {
    engine::QualitySettings::SetQualityLevel(2);
    Engine eng;
    auto* deer = CreatureBuilder::Build(eng, CreatureBuilder::AllKinds()[0], "Animal");
    auto* body = deer->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(body && body->sharedMesh()->lodMesh);
    // One cached copy: read the near one before the far one replaces it.
    const size_t near = body->deformedMesh(1)->indices.size();
    // Near and far carry the same antlers on top of their own body.
    const size_t antlers = near - body->sharedMesh()->indices.size();
    // Ten units past the switching distance selects the far body. As an example, 3000 near indices
    // with a body of 2700 leave 300 for antlers, so a far body of 900 must come out as 1200.
    const Mesh* far = body->deformedMesh(body->sharedMesh()->lodDistance + 10);
    EXPECT_EQ(far->indices.size(), body->sharedMesh()->lodMesh->indices.size() + antlers);
    EXPECT_LT(far->indices.size(), near);
}

namespace {
// Parent first, then children in their stored order. Two creatures built the same way give lists
// of equal order, which lets the pose test compare bones by index.
void CollectTree(Transform& t, std::vector<Transform*>& out) {
    out.push_back(&t);
    for (auto* c : t.children()) CollectTree(*c, out);
}
} // namespace

// Nothing draws in a test, so a rig not kept posed is never seen: it waits until a body asks.
TEST(CreatureBuilder, ACreatureLeftUnposedWhileUnseenCatchesUpToTheSamePoseAsOnePosedEveryFrame) {
    const char* states[] = {"Walk", "Run", "Eat", "Idle", "Swim", "Attack", "Jump", "Die"};
    for (unsigned seed : {3u, 11u}) {
        Engine eng;
        GameObject* watched = CreatureBuilder::Build(eng, CreatureKind::Deer, "Watched");
        GameObject* unseen = CreatureBuilder::Build(eng, CreatureKind::Deer, "Unseen");
        auto* always = watched->GetComponent<RigPoser>();
        auto* lazy = unseen->GetComponent<RigPoser>();
        // The one difference between the two rigs: this one is posed as the frames run, the other
        // only when asked.
        always->keepPosed = true;
        std::vector<Transform*> a, b;
        CollectTree(watched->transform(), a);
        CollectTree(unseen->transform(), b);
        ASSERT_EQ(a.size(), b.size());
        Transform* leg = unseen->transform().Find(DeerBones::kHindLegLeft);
        int moved = 0;
        for (int round = 0; round < 8; ++round) {
            // Steps of 3 through 8 states share no common factor, so eight rounds visit each state
            // once. Seed 3 gives indices 3, 6, 1, 4, 7, 2, 5, 0, beginning with Idle, Jump and
            // Run.
            const char* state = states[(seed + round * 3) % 8];
            always->manual.state = lazy->manual.state = state;
            Quat before = leg->localRotation();
            // Between 5 and 44 frames, so states change after uneven times. Seed 3 starts with 21
            // + 5 = 26 frames, then 34 + 5 = 39, then 47 mod 40 + 5 = 12.
            eng.StepFrames(5 + int((seed * 7 + round * 13) % 40), 1 / 60.0f);
            EXPECT_TRUE(lazy->poseOwed()) << state;
            // Exact equality is meant here: the bone must not have been written at all. The pose
            // comparison after CatchUp allows a small tolerance instead.
            EXPECT_EQ(leg->localRotation(), before) << state << ": an unseen rig was posed";
            // Must come before the bones are compared, since until then the unseen rig still holds
            // its pose from the previous round.
            lazy->CatchUp();
            EXPECT_FALSE(lazy->poseOwed());
            if (leg->localRotation() != before) ++moved;
            for (size_t i = 0; i < a.size(); ++i) {
                // Within the poser's own rule for leaving a bone where it is.
                EXPECT_LT(math::Angle(a[i]->localRotation(), b[i]->localRotation()), 0.2f)
                    << "seed " << seed << ", " << state << ": " << b[i]->gameObject().name();
                EXPECT_LT(math::Distance(a[i]->localPosition(), b[i]->localPosition()), 1e-5f)
                    << "seed " << seed << ", " << state << ": " << b[i]->gameObject().name();
            }
        }
        // Two rigs that both stood still would agree perfectly, so the leg has to turn in at least
        // four of the eight rounds for the comparison to mean anything.
        EXPECT_GT(moved, 3) << "the rigs hardly moved";
    }
}

TEST(CreatureBuilder, ACreatureCarriedOnAnothersBackHasItsBodiesPosedByItsOwnRig) {
    Engine eng;
    // The fawn first, so its rig looks for its bodies before the mother's does.
    GameObject* fawn = CreatureBuilder::Build(eng, CreatureKind::Fawn, "Fawn");
    GameObject* mother = CreatureBuilder::Build(eng, CreatureKind::Deer, "Mother");
    // Done before the frame is stepped, so the mother's tree already contains the fawn's bodies
    // when the rigs run.
    fawn->transform().SetParent(mother->transform().Find(DeerBones::kSpine2), false);
    eng.Step(1 / 60.0f);
    auto* fawnRig = fawn->GetComponent<RigPoser>();
    auto* motherRig = mother->GetComponent<RigPoser>();
    int fawnBodies = 0;
    // The argument takes in inactive objects as well, so hidden bodies such as the marking shells
    // must also belong to the right rig.
    for (auto* body : mother->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        bool onFawn = body->transform().IsChildOf(fawn->transform());
        fawnBodies += onFawn;
        EXPECT_EQ(body->rig.Get(), onFawn ? fawnRig : motherRig) << body->gameObject().name();
    }
    // Without a body found on the fawn, the loop would have checked only the mother's own and
    // proved nothing about nesting.
    EXPECT_GT(fawnBodies, 0);
}

TEST(CreatureBuilder, EveryKindIsBuiltFromItsOwnRowOfProportions) {
    Engine eng;
    for (auto kind : CreatureBuilder::AllKinds()) {
        const CreatureShape& shape = CreatureBuilder::ShapeOf(kind);
        EXPECT_EQ(shape.species, CreatureBuilder::Name(kind));
        GameObject* a = CreatureBuilder::Build(eng, kind, shape.species);
        Transform* cg = a->transform().Find("CG");
        ASSERT_NE(cg, nullptr) << shape.species;
        // The CG bone sits at leg length plus body height: legs of 0.7 and a body height of 0.3
        // would put it at 1.0. Changing either proportion moves it.
        EXPECT_FLOAT_EQ(cg->localPosition().y, shape.legLength + shape.bodyHeight) << shape.species;
    }
}

namespace {
// What the creature's renderers hand over for one camera, and how many draws that makes.
struct CreatureDraws {
    size_t items = 0, bodyIndices = 0;
};
// Gathers what the creature's active renderers submit for this camera, without a window or a
// graphics context.
CreatureDraws Collect(GameObject& creature, const Camera& camera) {
    DrawCollector out;
    for (auto* r : creature.GetComponentsInChildren<Renderer>())
        if (r->isActiveAndEnabled()) r->Collect(out, camera);
    CreatureDraws d;
    d.items = out.items.size();
    auto* body = creature.GetComponentInChildren<SkinnedMeshRenderer>();
    // The body's draw is recognised by its material and by having no bone indices, meaning its
    // vertices were already deformed. If several items match, the largest count is kept.
    for (const DrawItem& item : out.items)
        if (body && item.material == body->sharedMaterial().get() && item.mesh != nullptr && item.mesh->boneIndices.empty())
            d.bodyIndices = std::max(d.bodyIndices, item.mesh->indices.size());
    return d;
}
} // namespace

TEST(CreatureBuilder, PlainAntlersAreDrawnWithinTheBodyAndOnesOfTheirOwnLookDrawThemselves) {
    Engine eng;
    auto* cam = eng.CreateGameObject("Cam")->AddComponent<Camera>();
    // About 4 units from the deer, near enough for the full body. Beyond the switching distance
    // the index counts expected below would not hold.
    cam->transform().SetPosition({0, 1, -4});
    GameObject* deer = CreatureBuilder::Build(eng, CreatureKind::Deer, "Deer");
    auto* body = deer->GetComponentInChildren<SkinnedMeshRenderer>();
    // The shared mesh has no antlers in it, so this is the base to which the worn set's indices
    // are added.
    const size_t bodyOnly = body->sharedMesh()->indices.size();
    Transform* classic = deer->transform().Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Neck1/Head/AntlersClassic");
    ASSERT_NE(classic, nullptr);
    auto* antlers = classic->gameObject().GetComponent<MeshRenderer>();
    const size_t classicIndices = antlers->mesh->indices.size();

    CreatureDraws d = Collect(*deer, *cam);
    EXPECT_EQ(d.items, 1u) << "body and antlers in one draw";
    EXPECT_EQ(d.bodyIndices, bodyOnly + classicIndices);

    // Another set put on shows at once, in the same one draw.
    classic->gameObject().SetActive(false);
    Transform* crown = classic->parent()->Find("AntlersCrown");
    ASSERT_NE(crown, nullptr);
    crown->gameObject().SetActive(true);
    // A frame runs between the switch and the collecting, giving the body its chance to take up
    // the newly active set.
    eng.Step(1 / 60.f);
    d = Collect(*deer, *cam);
    EXPECT_EQ(d.items, 1u);
    EXPECT_EQ(d.bodyIndices, bodyOnly + crown->gameObject().GetComponent<MeshRenderer>()->mesh->indices.size());

    // Crystal antlers glow in a material of their own; recoloured ones get their own copy.
    for (const char* own : {"AntlersCrystal", "AntlersCrown"}) {
        // Here crown stands for whichever set was worn last. It is hidden first so that only one
        // set is active, and the end of the loop hands the current set on.
        crown->gameObject().SetActive(false);
        Transform* t = classic->parent()->Find(own);
        ASSERT_NE(t, nullptr) << own;
        t->gameObject().SetActive(true);
        // The same crown was drawn within the body a moment ago. Only its material differs now, so
        // the second draw must come from that.
        if (std::string(own) == "AntlersCrown") t->gameObject().GetComponent<MeshRenderer>()->material()->SetColor({1, 0, 0, 1});
        eng.Step(1 / 60.f);
        d = Collect(*deer, *cam);
        EXPECT_EQ(d.items, 2u) << own;
        // Besides the extra draw, the body must be back to its own indices, or the antlers would
        // be drawn twice.
        EXPECT_EQ(d.bodyIndices, bodyOnly) << own;
        t->gameObject().SetActive(false);
        crown = t;
    }
}
