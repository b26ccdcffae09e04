/*
 * Builds low-polygon trees, plants and rocks out of cylinders, spheres, boxes and bare triangles.
 * Sizes, tints and small offsets come from Noise01 with the seed and a fixed second number, so the
 * same seed gives the same shape again. Tree, Plant and Rock wrap the variant to four and hand a
 * builder lambda to MeshCache under a key made from their arguments. Tree also chains two coarser
 * meshes behind the near one, while NewTree and NewPlant go straight to the builders and attach no
 * far mesh.
 */
#include "game/art/Scenery.h"

#include <cmath>

#include "game/art/MeshCache.h"
#include "game/art/Palette.h"
#include "engine/render/MeshBuilder.h"

namespace Fernwick::Art {

using engine::Color;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vec3;
namespace math = engine::math;
using namespace Palette;

namespace {

// Beyond this (at High quality) trees are drawn with their far mesh; fog hides the change.
constexpr float kTreeLodDistance = 70;
// Set on the far mesh rather than the near one, so it is the second switch: near mesh, far mesh
// from 70, coarsest from 140.
constexpr float kTreeFarthestDistance = 140;
constexpr float kPlantLodDistance = 30;

// The top is shifted sideways along x in proportion to height, while crowns stay centred on the
// upright axis. A noise value of 0.5 stands straight, and 1 shifts the top by 0.075 of the height.
// MakeFarTree repeats this formula with the same 90, so a change here belongs there too or trunks
// jump at the switch.
void Trunk(MeshBuilder& b, float height, float r0, float r1, const Color& c, uint32_t seed) {
    b.color = c;
    float lean = (Noise01(seed, 90) - 0.5f) * 0.15f * height;
    b.Cylinder({0, 0, 0}, {lean, height, 0}, r0, r1, 6);
}

// Lengths are multiplied by s, so a seed scales the whole tree and keeps its proportions. The
// second numbers given to Noise01 (1 for size, 2 to 4 for tint, 90 for lean) are shared with
// MakeFarTree and must stay the same in both.
MeshPtr MakeTree(TreeKind kind, uint32_t v) {
    MeshBuilder b;
    float s = 0.85f + Noise01(v, 1) * 0.4f;
    switch (kind) {
    case TreeKind::Pine: {
        float h = 7.0f * s;
        Trunk(b, h * 0.35f, 0.22f * s, 0.16f * s, kBark, v);
        Color g = Shade(kPine, 0.85f + Noise01(v, 2) * 0.3f);
        // Three stacked cones, each starting below the tip of the one before so that no gap shows:
        // 0.22h to 0.64h, 0.44h to 0.80h, 0.66h to 0.96h. The trunk ends at 0.35h, inside the
        // lowest cone.
        for (int i = 0; i < 3; ++i) {
            float y0 = h * (0.22f + 0.22f * float(i)), y1 = y0 + h * (0.42f - 0.06f * float(i));
            float r = (1.9f - 0.45f * float(i)) * s;
            b.color = Shade(g, 1.0f + 0.08f * float(i));
            b.Cylinder({0, y0, 0}, {0, y1, 0}, r, 0, 7);
        }
        break;
    }
    case TreeKind::Broadleaf: {
        float h = 6.0f * s;
        Trunk(b, h * 0.55f, 0.28f * s, 0.2f * s, kBark, v);
        b.color = kBark;
        b.Cylinder({0, h * 0.35f, 0}, {0.9f * s, h * 0.6f, 0.2f}, 0.12f * s, 0.06f * s, 5, false);
        Color g = Shade(kLeaf, 0.85f + Noise01(v, 3) * 0.3f);
        // The lumps sit about a third of a turn apart, at 0.62h, 0.72h and 0.62h, each smaller
        // than the last. Seeding with v * 3 + i keeps neighbouring trees from sharing a lump: v =
        // 1 uses 3, 4, 5 and v = 2 uses 6, 7, 8.
        for (int i = 0; i < 3; ++i) {
            float a = float(i) * 2.1f + Noise01(v, 10 + i);
            Vec3 c(std::cos(a) * 0.9f * s, h * (0.62f + 0.1f * float(i % 2)), std::sin(a) * 0.9f * s);
            b.color = Shade(g, 0.92f + 0.08f * float(i));
            b.Sphere(c, Vec3(1.8f, 1.4f, 1.8f) * s * (1.0f - 0.12f * float(i)), 7, 5, 0.18f, v * 3 + i);
        }
        break;
    }
    case TreeKind::Birch: {
        float h = 7.5f * s;
        Trunk(b, h * 0.7f, 0.16f * s, 0.11f * s, {0.90f, 0.89f, 0.84f, 1}, v);
        b.color = {0.15f, 0.14f, 0.13f, 1};
        // Dark bark marks at 0.15h, 0.33h and 0.51h, all below the trunk's top at 0.7h and on its
        // -z side alone. The far meshes leave them out.
        for (int i = 0; i < 3; ++i) b.Box({0, h * (0.15f + 0.18f * float(i)), -0.15f * s}, Vec3(0.18f, 0.06f, 0.04f) * s);
        b.color = Shade({0.50f, 0.66f, 0.26f, 1}, 0.9f + Noise01(v, 4) * 0.2f);
        b.Sphere({0, h * 0.72f, 0}, Vec3(1.3f, 2.0f, 1.3f) * s, 7, 5, 0.2f, v + 7);
        break;
    }
    case TreeKind::Dead: {
        float h = 5.0f * s;
        Trunk(b, h, 0.24f * s, 0.08f * s, Shade(kBark, 0.8f), v);
        b.color = Shade(kBark, 0.75f);
        // Angles and heights use no noise beyond the size, so MakeFarTree can repeat the formula
        // for the first branches and have them land in the same place.
        for (int i = 0; i < 3; ++i) {
            float a = float(i) * 2.3f;
            float y = h * (0.45f + 0.15f * float(i));
            b.Cylinder({0, y, 0}, {std::cos(a) * 1.2f * s, y + 0.9f * s, std::sin(a) * 1.2f * s}, 0.08f * s, 0.02f * s, 4,
                       false);
        }
        break;
    }
    }
    return b.Build("Tree");
}

// The same tree for far away: about a quarter of the triangles, same silhouette and colours;
// `coarsest` for the far edge of the fog, where a tree is a few pixels wide.
MeshPtr MakeFarTree(TreeKind kind, uint32_t v, bool coarsest = false) {
    // These counts are where the triangles are saved; the trunk below also drops from six sides to
    // three.
    const int cone = coarsest ? 3 : 5, segments = coarsest ? 4 : 5, rings = coarsest ? 2 : 3;
    MeshBuilder b;
    // Must match MakeTree's size and Trunk's lean for the same seed, or the tree changes height or
    // tilts when the meshes swap.
    float s = 0.85f + Noise01(v, 1) * 0.4f;
    float lean = (Noise01(v, 90) - 0.5f) * 0.15f;
    auto trunk = [&](float height, float r0, float r1, const Color& c) {
        b.color = c;
        b.Cylinder({0, 0, 0}, {lean * height, height, 0}, r0, r1, 3, false);
    };
    switch (kind) {
    case TreeKind::Pine: {
        float h = 7.0f * s;
        trunk(h * 0.35f, 0.22f * s, 0.16f * s, kBark);
        // One cone replaces three, so it takes the middle one's shade: theirs are 1.0, 1.08 and
        // 1.16. It spans 0.22h to 0.98h, close to the 0.22h to 0.96h of the stack.
        b.color = Shade(Shade(kPine, 0.85f + Noise01(v, 2) * 0.3f), 1.08f);
        b.Cylinder({0, h * 0.22f, 0}, {0, h * 0.98f, 0}, 1.75f * s, 0, cone, !coarsest);
        break;
    }
    case TreeKind::Broadleaf: {
        float h = 6.0f * s;
        trunk(h * 0.55f, 0.28f * s, 0.2f * s, kBark);
        b.color = Shade(Shade(kLeaf, 0.85f + Noise01(v, 3) * 0.3f), 0.96f);
        // A single wide ball at 0.66h, near the mean height of the three lumps it replaces (0.62h,
        // 0.72h and 0.62h give about 0.65h).
        b.Sphere({0, h * 0.66f, 0}, Vec3(2.5f, 1.6f, 2.5f) * s, segments, rings, 0.12f, v * 3);
        break;
    }
    case TreeKind::Birch: {
        float h = 7.5f * s;
        trunk(h * 0.7f, 0.16f * s, 0.11f * s, {0.90f, 0.89f, 0.84f, 1});
        b.color = Shade({0.50f, 0.66f, 0.26f, 1}, 0.9f + Noise01(v, 4) * 0.2f);
        // Same centre, size, roughness and seed as the near crown; just the segment and ring
        // counts differ.
        b.Sphere({0, h * 0.72f, 0}, Vec3(1.3f, 2.0f, 1.3f) * s, segments, rings, 0.2f, v + 7);
        break;
    }
    case TreeKind::Dead: {
        float h = 5.0f * s;
        trunk(h, 0.24f * s, 0.08f * s, Shade(kBark, 0.8f));
        b.color = Shade(kBark, 0.75f);
        // Keeps the lowest two of the three branches, or just the first on the coarsest mesh.
        for (int i = 0; i < (coarsest ? 1 : 2); ++i) {
            float a = float(i) * 2.3f;
            float y = h * (0.45f + 0.15f * float(i));
            b.Cylinder({0, y, 0}, {std::cos(a) * 1.2f * s, y + 0.9f * s, std::sin(a) * 1.2f * s}, 0.08f * s, 0.02f * s, 3,
                       false);
        }
        break;
    }
    }
    return b.Build(coarsest ? "TreeFarthest" : "TreeFar");
}

MeshPtr MakePlant(PlantKind kind, uint32_t v, float detail = 1) {
    MeshBuilder b;
    b.detail = detail;
    float s = 0.85f + Noise01(v, 1) * 0.3f;
    switch (kind) {
    case PlantKind::Bush:
        b.color = Shade(kLeaf, 0.8f + Noise01(v, 2) * 0.2f);
        b.Sphere({0, 0.5f * s, 0}, Vec3(0.9f, 0.6f, 0.9f) * s, 7, 4, 0.2f, v);
        b.Sphere({0.5f * s, 0.4f * s, 0.2f * s}, Vec3(0.6f, 0.45f, 0.6f) * s, 6, 4, 0.2f, v + 1);
        break;
    case PlantKind::BerryBush:
        b.color = Shade(kLeaf, 0.75f);
        b.Sphere({0, 0.55f * s, 0}, Vec3(0.8f, 0.6f, 0.8f) * s, 7, 4, 0.15f, v);
        b.color = {0.65f, 0.08f, 0.25f, 1};
        for (int i = 0; i < 9; ++i) {
            // A step of 2.4 radians is close to the golden angle, which scatters the nine berries
            // round the bush instead of lining them up. The noise numbers 20 to 28 stay clear of
            // the 1 used for size.
            float a = float(i) * 2.4f, y = 0.35f + 0.45f * Noise01(v, 20 + i);
            b.Sphere({std::cos(a) * 0.72f * s, y * s, std::sin(a) * 0.72f * s}, Vec3(0.09f * s), 5, 3);
        }
        break;
    case PlantKind::Mushroom:
        b.color = {0.92f, 0.88f, 0.78f, 1};
        b.Cylinder({0, 0, 0}, {0, 0.28f * s, 0}, 0.06f * s, 0.05f * s, 6);
        b.color = Noise01(v, 3) < 0.5f ? kRed : Color{0.62f, 0.42f, 0.25f, 1};
        b.Sphere({0, 0.3f * s, 0}, Vec3(0.2f, 0.12f, 0.2f) * s, 8, 4);
        b.color = Color::White();
        b.Sphere({0.08f * s, 0.39f * s, 0.05f * s}, Vec3(0.03f * s), 4, 2);
        b.Sphere({-0.07f * s, 0.38f * s, -0.06f * s}, Vec3(0.03f * s), 4, 2);
        break;
    case PlantKind::Flower: {
        b.color = {0.25f, 0.5f, 0.2f, 1};
        b.Cylinder({0, 0, 0}, {0, 0.4f * s, 0}, 0.02f, 0.015f, 4);
        Color petals[] = {{0.95f, 0.85f, 0.2f, 1}, {0.85f, 0.3f, 0.6f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.5f, 0.4f, 0.9f, 1}};
        // The shared variants arrive with seeds 1 to 4, which pick entries 1, 2, 3 and 0, so each
        // of the four has its own petal colour.
        b.color = petals[v % 4];
        for (int i = 0; i < 5; ++i) {
            float a = float(i) * 2 * math::kPi / 5;
            b.Sphere({std::cos(a) * 0.07f, 0.42f * s, std::sin(a) * 0.07f}, Vec3(0.06f, 0.02f, 0.06f), 5, 2);
        }
        b.color = {0.9f, 0.6f, 0.1f, 1};
        b.Sphere({0, 0.43f * s, 0}, Vec3(0.035f), 5, 3);
        break;
    }
    case PlantKind::Fern:
        b.color = Shade({0.25f, 0.55f, 0.22f, 1}, 0.9f + Noise01(v, 2) * 0.2f);
        for (int i = 0; i < 6; ++i) {
            float a = float(i) * 2 * math::kPi / 6 + Noise01(v, i);
            Vec3 dir(std::cos(a), 0, std::sin(a));
            Vec3 side(-dir.z, 0, dir.x);
            // The middle is higher than the tip (0.5 against 0.45, times s), which makes the frond
            // arch and droop. Its two triangles share the base-to-tip edge, and their corner order
            // makes both halves face the same way.
            Vec3 base(0, 0.05f, 0), tip = dir * 0.8f * s + Vec3(0, 0.45f * s, 0), mid = dir * 0.4f * s + Vec3(0, 0.5f * s, 0);
            b.Triangle(base, mid + side * 0.15f, tip, {0, 1, 0});
            b.Triangle(base, tip, mid - side * 0.15f, {0, 1, 0});
        }
        break;
    case PlantKind::Clover:
        b.color = {0.25f, 0.6f, 0.25f, 1};
        // Nothing here uses s or a varying tint, so clover variants differ just in the heights of
        // their leaves.
        for (int i = 0; i < 5; ++i) {
            float a = float(i) * 1.3f;
            Vec3 c(std::cos(a) * 0.2f, 0.12f + 0.05f * Noise01(v, i), std::sin(a) * 0.2f);
            for (int l = 0; l < 3; ++l) {
                float la = float(l) * 2.1f;
                b.Sphere(c + Vec3(std::cos(la) * 0.05f, 0, std::sin(la) * 0.05f), Vec3(0.05f, 0.015f, 0.05f), 5, 2);
            }
        }
        b.color = {0.9f, 0.85f, 0.95f, 1};
        b.Sphere({0, 0.2f, 0}, Vec3(0.05f), 5, 3);
        break;
    case PlantKind::GrassTuft:
        b.color = Shade(kGrass, 0.85f + Noise01(v, 2) * 0.3f);
        for (int i = 0; i < 5; ++i) {
            float a = float(i) * 1.25f;
            Vec3 d(std::cos(a), 0, std::sin(a));
            Vec3 side(-d.z, 0, d.x);
            // Each blade is laid down twice, with the corner order and the direction reversed, so
            // that it has a face on either side.
            b.Triangle(-side * 0.05f, side * 0.05f, d * 0.2f + Vec3(0, 0.45f * s, 0), -d);
            b.Triangle(-side * 0.05f, d * 0.2f + Vec3(0, 0.45f * s, 0), side * 0.05f, d);
        }
        break;
    case PlantKind::Reeds:
        for (int i = 0; i < 6; ++i) {
            float a = float(i) * 1.1f;
            Vec3 p(std::cos(a) * 0.25f, 0, std::sin(a) * 0.25f);
            // The colour is set again on each pass because the head below changes it. The head
            // covers 0.9s to 1.1s of a 1.2s stalk, leaving the tip bare.
            b.color = {0.35f, 0.5f, 0.25f, 1};
            b.Cylinder(p, p + Vec3(0, 1.2f * s, 0), 0.02f, 0.01f, 3, false);
            b.color = {0.4f, 0.25f, 0.12f, 1};
            b.Cylinder(p + Vec3(0, 0.9f * s, 0), p + Vec3(0, 1.1f * s, 0), 0.04f, 0.04f, 4);
        }
        break;
    }
    return b.Build("Plant");
}

} // namespace

// The seed is used as given, without the wrap or the + 1 of Tree, so seed 1 has the shape of
// Tree's variant 0.
MeshPtr Scenery::NewTree(TreeKind kind, uint32_t seed) { return MakeTree(kind, seed); }
MeshPtr Scenery::NewPlant(PlantKind kind, uint32_t seed, float detail) { return MakePlant(kind, seed, detail); }

// Variants wrap, so 5 is the same mesh as 1. The lambda holds kind and variant by reference and
// therefore has to run before Shared returns.
MeshPtr Scenery::Tree(TreeKind kind, uint32_t variant) {
    variant %= 4;
    return MeshCache::Shared("tree" + std::to_string(int(kind)) + "_" + std::to_string(variant),
                  [&] {
                      // The near, far and coarsest meshes need the same seed, here 1 to 4, to be
                      // the same tree.
                      MeshPtr m = MakeTree(kind, variant + 1);
                      m->lodMesh = MakeFarTree(kind, variant + 1);
                      m->lodDistance = kTreeLodDistance;
                      // The far mesh has to be attached before this line, since the coarsest one
                      // hangs from it.
                      m->lodMesh->lodMesh = MakeFarTree(kind, variant + 1, true);
                      m->lodMesh->lodDistance = kTreeFarthestDistance;
                      return m;
                  });
}

MeshPtr Scenery::Plant(PlantKind kind, uint32_t variant) {
    variant %= 4;
    return MeshCache::Shared("plant" + std::to_string(int(kind)) + "_" + std::to_string(variant),
                  [&] {
                      MeshPtr m = MakePlant(kind, variant + 1);
                      MeshPtr far = MakePlant(kind, variant + 1, 0.7f);
                      // The coarser plant is kept only when it has under three quarters of the
                      // indices; otherwise a second mesh would save too little. With 1200 near
                      // indices, 899 passes and 900 does not. Multiplying both sides avoids
                      // rounding from integer division.
                      if (far->indices.size() * 4 < m->indices.size() * 3) {
                          m->lodMesh = far;
                          m->lodDistance = kPlantLodDistance;
                      }
                      return m;
                  });
}

// Size and shade grow with the variant instead of coming from noise: variant 0 has s = 0.6 and
// shade 0.85, variant 3 has 1.65 and 1.15. Rocks get no far mesh.
MeshPtr Scenery::Rock(uint32_t variant) {
    variant %= 4;
    return MeshCache::Shared("rock" + std::to_string(variant), [&] {
        MeshBuilder b;
        b.color = Shade(kRock, 0.85f + 0.1f * float(variant));
        float s = 0.6f + 0.35f * float(variant);
        b.Sphere({0, 0.35f * s, 0}, Vec3(1.0f, 0.65f, 0.85f) * s, 6, 4, 0.22f, variant + 11);
        return b.Build("Rock");
    });
}

std::vector<TreeKind> Scenery::AllTreeKinds() { return {TreeKind::Pine, TreeKind::Broadleaf, TreeKind::Birch, TreeKind::Dead}; }
// Kept by hand beside the enum: a kind added there is missing from this list until it is entered
// here.
std::vector<PlantKind> Scenery::AllPlantKinds() {
    return {PlantKind::Bush, PlantKind::BerryBush, PlantKind::Mushroom, PlantKind::Flower,
            PlantKind::Fern, PlantKind::Clover,    PlantKind::GrassTuft, PlantKind::Reeds};
}

} // namespace Fernwick::Art
