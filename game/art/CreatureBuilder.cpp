/*
 * Builds animals and humanoids as bone hierarchies with a skinned mesh generated in code and a
 * RigPoser on the root. Build places the bones from a CreatureShape's measurements, generates a
 * near and a far body bound to them, adds blend shapes where the shape asks for them, then
 * markings and antlers, and last hands the bones to the poser. BuildHumanoid takes the same path
 * with vertex colours and without blend shapes or a far body. Bone numbers tie it together: mesh
 * bone indices, bind poses and the renderer's bone list must all follow the order of the
 * Skeleton::Add calls.
 */
#include "game/art/CreatureBuilder.h"

#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RigPoser.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/art/Antlers.h"
#include "game/art/Markings.h"
#include "game/art/Palette.h"

namespace Fernwick::Art {

using namespace engine;

namespace {

// Beyond this (at High quality) creatures are drawn with their far body.
constexpr float kFarBodyDistance = 30;

// Tags a vertex with the body part it belongs to; the tag picks which blend shapes move it. Legs
// and untagged vertices are moved by none.
enum Part : uint8_t { kTorso, kNeckPart, kEye, kEar, kHeadPart, kSnout, kFoot, kTailPart, kLeg, kOther };

// Bones under construction. A bone's number is its position in both vectors, which grow together.
struct Skeleton {
    std::vector<GameObject*> bones;
    std::vector<Vec3> rootPos;  // bone positions in root space
    std::map<std::string, int> index;

    // Takes the position in root space and stores it relative to the parent, which must have been
    // added before. Plain subtraction is enough because no bone is rotated or scaled here: a
    // Pelvis 0.38 body lengths behind CG gets just that offset as its local position.
    int Add(Engine& eng, const std::string& name, int parent, const Vec3& pos, Transform* rootT) {
        Transform* p = parent < 0 ? rootT : &bones[parent]->transform();
        GameObject* go = eng.CreateGameObject(name, p);
        Vec3 parentPos = parent < 0 ? Vec3(0) : rootPos[parent];
        go->transform().SetLocalPosition(pos - parentPos);
        bones.push_back(go);
        rootPos.push_back(pos);
        // A repeated name overwrites the earlier entry. Creatures have two bones called "Head", so
        // the builders work with the returned numbers instead.
        index[name] = int(bones.size()) - 1;
        return int(bones.size()) - 1;
    }
};

// Part tag and pivot for each vertex, in step with the mesh builder's vertex list. The pivot is
// the point that most blend shapes scale the vertex about.
struct PartRecord {
    std::vector<uint8_t> part;
    std::vector<Vec3> pivot;
    // Tags the vertices from `from` up to the current end. Call it right after adding a part:
    // anything added in between would get the same tag.
    void Mark(const MeshBuilder& b, size_t from, Part p, const Vec3& pv) {
        size_t n = const_cast<MeshBuilder&>(b).mesh().positions.size();
        part.resize(n, kOther);
        pivot.resize(n, Vec3(0));
        for (size_t i = from; i < n; ++i) {
            part[i] = p;
            pivot[i] = pv;
        }
    }
};

std::shared_ptr<Material> SkinMaterial(const SkinColors& s) {
    auto m = Material::Create(ShaderKind::Lit);
    m->name = "Skin";
    m->SetMainTexture(Skins::Texture(s));
    return m;
}

} // namespace

const std::vector<std::string>& CreatureBuilder::BlendShapeNames() {
    // The order is fixed: Build fills its offset arrays by these positions, 0 for Belly up to 8
    // for DeerBelly.
    static const std::vector<std::string> n = {"Belly", "Neck", "Eyes", "Ears", "Face1", "Face2", "Feet", "Tail", "DeerBelly"};
    return n;
}

std::vector<CreatureKind> CreatureBuilder::AllKinds() {
    return {CreatureKind::Deer, CreatureKind::Fawn, CreatureKind::Elk,  CreatureKind::Wolf,
            CreatureKind::Fox,  CreatureKind::Bear, CreatureKind::Boar, CreatureKind::Hare};
}

std::string CreatureBuilder::Name(CreatureKind k) { return ShapeOf(k).species; }

namespace {

// One row per kind, in CreatureKind order; what a row leaves out is the deer's (so the
// compiler's note about fields left out is beside the point here).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// Made on first use, so builders called while other statics start up still find it.
const std::vector<CreatureShape>& Shapes() {
    static const std::vector<CreatureShape> rows = {
        {.species = "Deer", .bodyShapes = true, .antlers = "AntlersClassic", .antlerSets = true},
        {.species = "Fawn", .legLength = 0.45f, .bodyLength = 0.7f, .bodyHeight = 0.2f, .bodyWidth = 0.15f,
         .neckLength = 0.32f, .headLength = 0.28f, .headRadius = 0.1f, .earLength = 0.13f, .bodyShapes = true,
         .skin = {.coat = {0.66f, 0.44f, 0.26f, 1}}, .antlerSets = true},
        {.species = "Elk", .legLength = 1.0f, .bodyLength = 1.7f, .bodyHeight = 0.45f, .bodyWidth = 0.34f,
         .neckLength = 0.7f, .neckAngle = 45, .headLength = 0.55f, .headRadius = 0.17f, .legThickness = 0.07f,
         .skin = {.coat = {0.40f, 0.28f, 0.18f, 1}, .belly = {0.30f, 0.22f, 0.15f, 1}}, .antlers = "AntlersCrown"},
        {.species = "Wolf", .legLength = 0.5f, .bodyLength = 1.1f, .bodyHeight = 0.24f, .bodyWidth = 0.18f,
         .neckLength = 0.3f, .neckAngle = 25, .headLength = 0.4f, .headRadius = 0.12f, .earLength = 0.12f,
         .tailLength = 0.5f, .tailAngle = -30, .hoofed = false,
         .skin = {{0.45f, 0.45f, 0.47f, 1}, {0.75f, 0.74f, 0.72f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0.1f, 0.1f, 0.1f, 1}}},
        {.species = "Fox", .legLength = 0.28f, .bodyLength = 0.7f, .bodyHeight = 0.15f, .bodyWidth = 0.12f,
         .neckLength = 0.2f, .neckAngle = 30, .headLength = 0.3f, .headRadius = 0.09f, .earLength = 0.11f,
         .tailLength = 0.45f, .tailAngle = -20, .legThickness = 0.03f, .hoofed = false,
         .skin = {{0.85f, 0.42f, 0.12f, 1}, {0.95f, 0.92f, 0.88f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.12f, 0.08f, 0.06f, 1}}},
        {.species = "Bear", .legLength = 0.5f, .bodyLength = 1.5f, .bodyHeight = 0.5f, .bodyWidth = 0.42f,
         .neckLength = 0.3f, .neckAngle = 20, .headLength = 0.45f, .headRadius = 0.22f, .earLength = 0.08f,
         .earWidth = 0.07f, .tailLength = 0.08f, .legThickness = 0.13f, .hoofed = false,
         .skin = {{0.33f, 0.22f, 0.13f, 1}, {0.40f, 0.28f, 0.18f, 1}, {0.6f, 0.5f, 0.4f, 1}, {0.08f, 0.06f, 0.05f, 1}}},
        {.species = "Boar", .legLength = 0.3f, .bodyLength = 1.0f, .bodyHeight = 0.3f, .bodyWidth = 0.24f,
         .neckLength = 0.15f, .neckAngle = 10, .headLength = 0.42f, .headRadius = 0.16f, .earLength = 0.09f,
         .tailLength = 0.12f, .legThickness = 0.05f, .tusks = true,
         .skin = {{0.30f, 0.22f, 0.16f, 1}, {0.38f, 0.30f, 0.22f, 1}, {0.92f, 0.88f, 0.78f, 1}, {0.08f, 0.06f, 0.05f, 1}}},
        {.species = "Hare", .legLength = 0.14f, .bodyLength = 0.42f, .bodyHeight = 0.13f, .bodyWidth = 0.1f,
         .neckLength = 0.08f, .neckAngle = 50, .headLength = 0.16f, .headRadius = 0.07f, .earLength = 0.18f,
         .earWidth = 0.035f, .tailLength = 0.05f, .tailAngle = 20, .legThickness = 0.03f, .hoofed = false,
         .skin = {{0.62f, 0.52f, 0.40f, 1}, {0.9f, 0.88f, 0.84f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.1f, 0.08f, 0.07f, 1}}},
    };
    return rows;
}
#pragma GCC diagnostic pop

} // namespace

const CreatureShape& CreatureBuilder::ShapeOf(CreatureKind k) {
    const auto& rows = Shapes();
    size_t i = size_t(k);
    // A value outside the table gives the first row, the deer, so the returned reference is always
    // valid.
    return rows[i < rows.size() ? i : 0];
}

GameObject* CreatureBuilder::Build(Engine& eng, CreatureKind kind, const std::string& name, Transform* parent) {
    return Build(eng, ShapeOf(kind), name, parent);
}

// Creates the bones first, since both body meshes read their root-space positions, then the
// renderer, the antlers and the poser. Both meshes are generated anew for every creature built;
// only antler meshes come from a cache.
GameObject* CreatureBuilder::Build(Engine& eng, const CreatureShape& s, const std::string& name, Transform* parent) {
    Engine::BuildScope scope(eng);
    GameObject* root = eng.CreateGameObject(name, parent);
    Transform* rt = &root->transform();
    Skeleton k;
    const float L = s.legLength, B = s.bodyLength, R = s.bodyHeight, W = s.bodyWidth;
    // The torso's vertical radius is R, so with its centre at L + R its underside lies near leg
    // height. A fawn has 0.45 + 0.2 = 0.65.
    const Vec3 cgPos(0, L + R, 0);
    int cg = k.Add(eng, "CG", -1, cgPos, rt);
    int pelvis = k.Add(eng, "Pelvis", cg, cgPos + Vec3(0, 0, -B * 0.38f), rt);
    int spine = k.Add(eng, "Spine", pelvis, cgPos + Vec3(0, 0, -B * 0.12f), rt);
    int spine1 = k.Add(eng, "Spine1", spine, cgPos + Vec3(0, 0, B * 0.12f), rt);
    int spine2 = k.Add(eng, "Spine2", spine1, cgPos + Vec3(0, 0, B * 0.38f), rt);
    float na = glm::radians(s.neckAngle);
    // The neck angle is measured upwards from straight ahead (+z): 0 points forward, 90 straight
    // up, and the elk's 45 rises as much as it reaches forward.
    Vec3 neckDir(0, std::sin(na), std::cos(na));
    Vec3 neckBase = cgPos + Vec3(0, R * 0.45f, B * 0.42f);
    Vec3 headPos = neckBase + neckDir * s.neckLength;
    int neck = k.Add(eng, "Neck", spine2, neckBase, rt);
    int neck1 = k.Add(eng, "Neck1", neck, neckBase + neckDir * s.neckLength * 0.5f, rt);
    int head = k.Add(eng, "Head", neck1, headPos, rt);
    // A second "Head" at the same place, but hung from Neck instead of Neck1. It carries the jaw,
    // while the skull, ears, hat slot and antlers follow the first. The poser gets both, as moving
    // only one of them would part the jaw from the skull.
    int head2 = k.Add(eng, "Head", neck, headPos, rt);
    Vec3 snoutDir = glm::normalize(Vec3(0, -0.35f, 1));
    int jaw = k.Add(eng, "Jaw", head2, headPos + Vec3(0, -s.headRadius * 0.6f, s.headLength * 0.15f), rt);
    // No vertex is bound to this bone and the poser is not given it, but it still takes up a
    // number in the bone and bind pose lists.
    int tongue = k.Add(eng, "Tongue", jaw, headPos + Vec3(0, -s.headRadius * 0.6f, s.headLength * 0.45f), rt);
    (void)tongue;
    int earL = k.Add(eng, "EarL", head, headPos + Vec3(-s.headRadius * 0.7f, s.headRadius * 0.7f, -s.headLength * 0.1f), rt);
    int earR = k.Add(eng, "EarR", head, headPos + Vec3(s.headRadius * 0.7f, s.headRadius * 0.7f, -s.headLength * 0.1f), rt);
    int tailB = k.Add(eng, "Tail", pelvis, cgPos + Vec3(0, R * 0.5f, -B * 0.5f), rt);
    const char* legNames[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    const char* shinNames[4] = {"ShinFL", "ShinFR", "ShinBL", "ShinBR"};
    int legs[4], shins[4];
    // Order is front left, front right, back left, back right: odd numbers lie on the +x side, and
    // the first two hang from the chest bone, the others from the pelvis.
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 1.0f : -1.0f) * W * 0.6f;
        int parentBone = i < 2 ? spine2 : pelvis;
        Vec3 hip = k.rootPos[parentBone] + Vec3(x, -R * 0.45f, 0);
        legs[i] = k.Add(eng, legNames[i], parentBone, hip, rt);
        // The knee is halfway up the leg length, straight below the hip, so the legs stand upright
        // at rest.
        Vec3 knee(x, L * 0.5f, hip.z);
        shins[i] = k.Add(eng, shinNames[i], legs[i], knee, rt);
    }
    GameObject* hatSlot = eng.CreateGameObject("HatSlot", &k.bones[head]->transform());
    hatSlot->transform().SetLocalPosition({0, s.headRadius * 0.95f, -s.headLength * 0.05f});

    // Body mesh in root space, each part bound to its bone; the far body has about half the
    // segments and no eyes (a few pixels tall by then).
    auto makeBody = [&](bool far) {
        // Halves the count, rounding up, but keeps at least three sides so a cylinder still
        // encloses a volume: 10 gives 5, 7 gives 4, and 4 gives 3 instead of 2. `rings` does the
        // same with a floor of two.
        auto seg = [far](int n) { return far ? std::max(3, (n + 1) / 2) : n; };
        auto rings = [far](int n) { return far ? std::max(2, (n + 1) / 2) : n; };
        MeshBuilder b;
        PartRecord rec;
        // Runs one adding step and tags exactly the vertices it produced, by noting the vertex
        // count beforehand.
        auto at = [&](Part p, const Vec3& pivot, auto&& add) {
            size_t from = b.mesh().positions.size();
            add();
            rec.Mark(b, from, p, pivot);
        };
        b.uv = Skins::CoatUv();
        b.bone = spine1;
        at(kTorso, cgPos, [&] { b.Sphere(cgPos, Vec3(W, R, B * 0.55f), seg(10), rings(6), 0.04f, 3); });
        {
            // Rear and front of the torso follow the pelvis and the chest.
            auto& m = b.mesh();
            // Must run before the next part is added, since it goes over every vertex so far and
            // would rebind a neck or leg too. The middle 36% of the body length stays with Spine1.
            // Vertices lower than half the radius below the centre take the belly colour.
            for (size_t i = 0; i < m.positions.size(); ++i) {
                float z = m.positions[i].z - cgPos.z;
                if (z < -B * 0.18f) m.boneIndices[i] = uint8_t(pelvis);
                if (z > B * 0.18f) m.boneIndices[i] = uint8_t(spine2);
                if (m.positions[i].y < cgPos.y - R * 0.5f) m.uvs[i] = Skins::BellyUv();
            }
        }
        b.bone = neck;
        // Starts behind the neck base, inside the torso, so that no gap shows at the joint. This
        // half follows Neck and the next follows Neck1; both have radius 0.38 R where they meet.
        // They share one pivot and one tag.
        at(kNeckPart, neckBase, [&] { b.Cylinder(neckBase - neckDir * R * 0.3f, neckBase + neckDir * s.neckLength * 0.5f, R * 0.5f, R * 0.38f, seg(7), false); });
        b.bone = neck1;
        at(kNeckPart, neckBase, [&] { b.Cylinder(neckBase + neckDir * s.neckLength * 0.5f, headPos, R * 0.38f, s.headRadius * 0.8f, seg(7), false); });
        b.bone = head;
        at(kHeadPart, headPos, [&] { b.Sphere(headPos, Vec3(s.headRadius * 0.9f, s.headRadius, s.headLength * 0.4f), seg(8), rings(5)); });
        Vec3 snoutStart = headPos + Vec3(0, -s.headRadius * 0.1f, s.headLength * 0.2f);
        Vec3 snoutEnd = snoutStart + snoutDir * s.headLength * 0.6f;
        at(kSnout, headPos, [&] { b.Cylinder(snoutStart, snoutEnd, s.headRadius * 0.7f, s.headRadius * (s.tusks ? 0.6f : 0.4f), seg(7)); });
        b.uv = Skins::DarkUv();
        at(kSnout, headPos, [&] { b.Sphere(snoutEnd, Vec3(s.headRadius * (s.tusks ? 0.45f : 0.22f)), seg(6), rings(3)); });
        // The far body skips this loop, so it has no vertex tagged kEye. Its "Eyes" shape is still
        // added, with zero offsets, which keeps the shape numbers equal on both meshes.
        for (int side = -1; side <= 1 && !far; side += 2) {
            Vec3 eye = headPos + Vec3(float(side) * s.headRadius * 0.78f, s.headRadius * 0.3f, s.headLength * 0.12f);
            at(kEye, eye, [&] { b.Sphere(eye, Vec3(s.headRadius * 0.16f), 6, 3); });
        }
        if (s.tusks) {
            b.uv = Skins::AntlerUv();
            for (int side = -1; side <= 1; side += 2) {
                Vec3 base = snoutEnd + Vec3(float(side) * s.headRadius * 0.35f, -s.headRadius * 0.2f, -s.headLength * 0.1f);
                at(kSnout, headPos, [&] { b.Cylinder(base, base + Vec3(float(side) * 0.03f, 0.12f, 0.05f), 0.025f, 0.0f, seg(4)); });
            }
        }
        b.uv = Skins::CoatUv();
        b.bone = jaw;
        // The jaw counts as snout, with the head as pivot, so the face shapes move it along with
        // the muzzle although it has its own bone.
        at(kSnout, headPos, [&] {
            b.Box(k.rootPos[jaw] + snoutDir * s.headLength * 0.3f, Vec3(s.headRadius * 0.8f, s.headRadius * 0.3f, s.headLength * 0.5f));
        });
        int earBones[2] = {earL, earR};
        for (int e = 0; e < 2; ++e) {
            Vec3 base = k.rootPos[earBones[e]];
            float side = e == 0 ? -1.0f : 1.0f;
            Vec3 tip = base + Vec3(side * s.earLength * 0.45f, s.earLength, -s.earLength * 0.2f);
            b.bone = earBones[e];
            at(kEar, base, [&] { b.Cylinder(base, tip, s.earWidth, 0.0f, seg(5), true); });
        }
        b.bone = tailB;
        {
            Vec3 base = k.rootPos[tailB];
            float ta = glm::radians(s.tailAngle);
            // The tail angle is measured from straight back (-z), positive upwards. The wolf's -30
            // with length 0.5 puts the tip 0.25 lower and about 0.43 behind the base.
            Vec3 tip = base + Vec3(0, std::sin(ta), -std::cos(ta)) * s.tailLength;
            // The floor keeps short tails visible: the bear's 0.08 * 0.22 would be under 0.018 and
            // becomes 0.03.
            at(kTailPart, base, [&] { b.Cylinder(base, tip, std::max(0.03f, s.tailLength * 0.22f), 0.01f, seg(6)); });
            b.uv = Skins::BellyUv();
            at(kTailPart, base, [&] { b.Sphere(tip, Vec3(std::max(0.025f, s.tailLength * 0.14f)), seg(5), rings(3)); });
            b.uv = Skins::CoatUv();
        }
        for (int i = 0; i < 4; ++i) {
            Vec3 hip = k.rootPos[legs[i]], knee = k.rootPos[shins[i]];
            Vec3 foot(knee.x, 0.04f, knee.z);
            // Back legs are 15% thicker than front ones.
            float th = s.legThickness * (i < 2 ? 1.0f : 1.15f);
            b.bone = legs[i];
            // Begins a quarter of the torso radius above the hip, which hides the open upper end
            // within the body. It narrows to `th` at the knee, where the shin starts with the same
            // radius.
            at(kLeg, hip, [&] { b.Cylinder(hip + Vec3(0, R * 0.25f, 0), knee, th * 1.6f, th, seg(6), false); });
            b.bone = shins[i];
            at(kLeg, knee, [&] { b.Cylinder(knee, foot, th, th * 0.8f, seg(5), false); });
            b.uv = Skins::DarkUv();
            at(kFoot, foot, [&] { b.Cylinder(Vec3(foot.x, 0, foot.z + th * 0.2f), Vec3(foot.x, 0.08f, foot.z), th * 1.1f, th * 0.85f, seg(5)); });
            b.uv = Skins::CoatUv();
        }

        Mesh& m = b.mesh();
        m.bindPoses.resize(k.bones.size());
        // Bones rest without rotation or scale, so the inverse of a rest transform is just a shift
        // by the negative root position. There must be one entry per bone, in skeleton order.
        for (size_t i = 0; i < k.bones.size(); ++i) m.bindPoses[i] = glm::translate(Mat4(1), -k.rootPos[i]);
        MeshPtr mesh = b.Build(s.species + (far ? "FarBody" : "Body"));
        if (s.bodyShapes) {
            size_t n = mesh->positions.size();
            // One offset array per blend shape name, each as long as the vertex list. `rec` was
            // filled while adding parts, so this relies on the built mesh keeping the vertices in
            // that order.
            std::vector<std::vector<Vec3>> d(9, std::vector<Vec3>(n, Vec3(0)));
            for (size_t i = 0; i < n; ++i) {
                Vec3 p = mesh->positions[i], pv = rec.pivot[i], rel = p - pv;
                switch (rec.part[i]) {
                case kTorso:
                    // Belly only moves the lower half, further the lower it lies: a vertex 0.1
                    // below the centre drops by another 0.045. DeerBelly below swells the whole
                    // torso about its centre.
                    if (p.y < cgPos.y) d[0][i] = Vec3(rel.x * 0.2f, (p.y - cgPos.y) * 0.45f, 0);
                    d[8][i] = Vec3(rel.x * 0.22f, rel.y * 0.2f, rel.z * 0.04f);
                    break;
                case kNeckPart: {
                    // The nearest point on the neck's axis. Pushing away from it thickens the neck
                    // to 1.6 times at full weight without making it longer.
                    Vec3 axisPoint = neckBase + neckDir * glm::dot(p - neckBase, neckDir);
                    d[1][i] = (p - axisPoint) * 0.6f;
                    break;
                }
                case kEye: d[2][i] = rel * 0.9f; break;
                case kEar: d[3][i] = rel * 0.6f; break;
                case kHeadPart:
                    d[5][i] = Vec3(rel.x * 0.35f, 0, 0);
                    // Face1 stretches just the front half of the skull, leaving the back where the
                    // neck joins it.
                    if (rel.z > 0) d[4][i] = Vec3(0, 0, rel.z * 0.3f);
                    break;
                case kSnout:
                    // The same shift for every snout vertex, so muzzle, nose, tusks and jaw move
                    // forward as one piece and keep their form.
                    d[4][i] = Vec3(0, -0.02f, s.headLength * 0.18f);
                    d[5][i] = Vec3(rel.x * 0.3f, 0, 0);
                    break;
                case kFoot: d[6][i] = rel * 0.6f; break;
                case kTailPart: d[7][i] = rel * 0.9f; break;
                default: break;
                }
            }
            const auto& names = BlendShapeNames();
            // Hands each array over to the mesh; `d` is not used again after this.
            for (int i = 0; i < 9; ++i) mesh->AddBlendShape(names[i], std::move(d[i]));
        }
        return mesh;
    };
    MeshPtr mesh = makeBody(false);
    // Both bodies come from the same skeleton and so number their bones alike, which lets one
    // renderer bone list serve either.
    mesh->lodMesh = makeBody(true);
    mesh->lodDistance = kFarBodyDistance;

    GameObject* body = eng.CreateGameObject("Body", rt);
    auto* smr = body->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(mesh);
    // Pushed in skeleton order, because the mesh's bone indices and bind poses refer to positions
    // in this list.
    for (auto* bone : k.bones) smr->bones.push_back(bone);
    MaterialPtr skin = SkinMaterial(s.skin);
    smr->sharedMaterials.push_back(skin);
    if (s.bodyShapes && s.markings) Markings::AddOverlays(*root, *smr);

    // With antlerSets all the sets are created, so another can be switched on later by name;
    // otherwise just the one named by the shape. When `antlers` is empty they all start inactive.
    if (s.antlerSets || !s.antlers.empty()) {
        Vec3 top(0, s.headRadius * 0.75f, -s.headLength * 0.1f);
        // Antlers are modelled for a head radius of 0.13: the fawn's 0.1 scales them to about
        // 0.77, the elk's 0.17 to about 1.31.
        float scale = s.headRadius / 0.13f;
        for (const auto& an : Antlers::Names()) {
            if (!s.antlerSets && an != s.antlers) continue;
            GameObject* a = eng.CreateGameObject(an, &k.bones[head]->transform());
            a->transform().SetLocalPosition(top);
            a->transform().SetLocalScale(scale);
            // Plain antlers read the skin's antler colour: drawn within the body, one draw for both.
            MaterialPtr own = Antlers::Material(an, s.skin.antler);
            // Material changes the colour and sets an emission for the crystal set alone. An
            // untouched material means the skin can stand in for it, as the antler uvs already
            // point at the skin texture's antler colour.
            bool plain = own->color() == s.skin.antler && !own->HasProperty("_EmissionColor");
            auto* r = a->AddComponent<MeshRenderer>(Antlers::Mesh(an), plain ? skin : own);
            if (plain) smr->CarryRigidPart(*r);
            a->SetActive(an == s.antlers);
        }
    }

    auto* poser = root->AddComponent<RigPoser>();
    poser->cg = k.bones[cg];
    poser->neck = k.bones[neck];
    poser->head = k.bones[head];
    poser->neckHead = k.bones[head2];
    poser->jaw = k.bones[jaw];
    poser->tail = k.bones[tailB];
    poser->earL = k.bones[earL];
    poser->earR = k.bones[earR];
    // Limb and shin slots use the leg order from above: front left, front right, back left, back
    // right.
    for (int i = 0; i < 4; ++i) {
        poser->limbs[i] = k.bones[legs[i]];
        poser->shins[i] = k.bones[shins[i]];
    }
    // Longer legs take a slower stride: 0.77 seconds for the fawn's 0.45, 1.1 for the elk's 1.0.
    poser->cycleSeconds = 0.5f + L * 0.6f;
    // Comes last, once the poser has its bones and they still stand in the positions given by the
    // skeleton.
    poser->CaptureRest();
    return root;
}

// Heights and offsets in HumanoidShape are root-space coordinates, not distances from the parent
// bone; Skeleton::Add does that conversion. Each body piece is bound stiffly to a single bone, and
// arms and legs have no joint in the middle.
GameObject* CreatureBuilder::BuildHumanoid(Engine& eng, const std::string& name, const Color& robe, Transform* parent,
                                           const HumanoidShape& h) {
    Engine::BuildScope scope(eng);
    GameObject* root = eng.CreateGameObject(name, parent);
    Transform* rt = &root->transform();
    Skeleton k;
    int hips = k.Add(eng, "Hips", -1, {0, h.hipHeight, 0}, rt);
    int spine = k.Add(eng, "Spine", hips, {0, h.spineHeight, 0}, rt);
    int chest = k.Add(eng, "Chest", spine, {0, h.chestHeight, 0}, rt);
    int neck = k.Add(eng, "Neck", chest, {0, h.neckHeight, 0}, rt);
    int head = k.Add(eng, "Head", neck, {0, h.headBoneHeight, 0}, rt);
    int armL = k.Add(eng, "ArmL", chest, {-h.shoulder.x, h.shoulder.y, 0}, rt);
    int armR = k.Add(eng, "ArmR", chest, {h.shoulder.x, h.shoulder.y, 0}, rt);
    int legL = k.Add(eng, "LegL", hips, {-h.hip.x, h.hip.y, 0}, rt);
    int legR = k.Add(eng, "LegR", hips, {h.hip.x, h.hip.y, 0}, rt);
    MeshBuilder b;
    b.color = robe;
    b.bone = spine;
    b.Cylinder({0, h.robeHem, 0}, {0, h.robeTop, 0}, h.robeHemRadius, h.robeTopRadius, 8);
    b.color = Shade(robe, h.legShade);
    const int legBones[2] = {legL, legR}, armBones[2] = {armL, armR};
    // Side 0 is left, on the negative x side, matching the order of legBones and armBones.
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? -h.hip.x : h.hip.x;
        b.bone = legBones[side];
        b.Cylinder({x, h.hip.y, 0}, {x, h.footHeight, 0}, h.legRadius, h.ankleRadius, 5);
    }
    for (int side = 0; side < 2; ++side) {
        float sx = side == 0 ? -h.shoulder.x : h.shoulder.x, hx = side == 0 ? -h.hand.x : h.hand.x;
        // Set again on every pass, because the hand at the end of the previous one left the
        // builder on the skin colour.
        b.color = robe;
        b.bone = armBones[side];
        b.Cylinder({sx, h.shoulder.y, 0}, {hx, h.hand.y, h.hand.z}, h.armRadius, h.wristRadius, 5);
        b.color = h.skin;
        b.Sphere({hx, h.handHeight, h.hand.z}, Vec3(h.handRadius), 5, 3);
    }
    // Head, hood and eyes all follow this bone. The head sphere sets no colour itself: it takes
    // the skin colour left by the last hand.
    b.bone = head;
    b.Sphere({0, h.headHeight, 0}, h.headRadii, 8, 5);
    b.color = h.hood;
    b.Cylinder({0, h.hoodBase, 0}, {0, h.hoodTip, 0}, h.hoodRadius, 0.0f, 8);  // pointed hood
    b.color = Color::Black();
    b.Sphere({-h.eye.x, h.eye.y, h.eye.z}, Vec3(h.eyeRadius), 4, 2);
    b.Sphere({h.eye.x, h.eye.y, h.eye.z}, Vec3(h.eyeRadius), 4, 2);
    Mesh& m = b.mesh();
    m.bindPoses.resize(k.bones.size());
    for (size_t i = 0; i < k.bones.size(); ++i) m.bindPoses[i] = glm::translate(Mat4(1), -k.rootPos[i]);
    MeshPtr mesh = b.Build("HumanoidBody");
    GameObject* body = eng.CreateGameObject("Body", rt);
    auto* smr = body->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(mesh);
    // As with the creatures, this must keep skeleton order to match the bind poses above.
    for (auto* bone : k.bones) smr->bones.push_back(bone);
    smr->sharedMaterials.push_back(ModelKit::VertexLit());
    auto* poser = root->AddComponent<RigPoser>();
    poser->biped = true;
    poser->cg = k.bones[hips];
    poser->neck = k.bones[neck];
    poser->head = k.bones[head];
    // Arms take the first two limb slots, where creatures have their front legs, and legs the last
    // two. No shins are assigned.
    poser->limbs = {WeakRef<GameObject>(k.bones[armL]), WeakRef<GameObject>(k.bones[armR]),
                    WeakRef<GameObject>(k.bones[legL]), WeakRef<GameObject>(k.bones[legR])};
    poser->cycleSeconds = h.cycleSeconds;
    poser->CaptureRest();
    return root;
}

} // namespace Fernwick::Art
