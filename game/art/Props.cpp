/*
 * Builds the meshes of the world's props out of boxes, cylinders, spheres and flat faces, with y
 * up. Props::Mesh goes through MeshCache, so a kind is built on its first request and later
 * callers get the same mesh; changing it for one object would change it for all. The enum's number
 * ties the parts together: it makes the cache key, picks the name and bounds the list of kinds.
 */
#include "game/art/Props.h"

#include <cmath>
#include <iterator>

#include "game/art/MeshCache.h"
#include "game/art/Palette.h"
#include "game/art/Scenery.h"
#include "engine/render/MeshBuilder.h"

namespace Fernwick::Art {

using engine::Color;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vec3;
namespace math = engine::math;
using namespace Palette;

namespace {

// A colour set on b holds for the shapes added after it, until the next one. A kind without a case
// falls past the switch and still returns a mesh, an empty one under its name.
MeshPtr MakeProp(PropKind k) {
    MeshBuilder b;
    switch (k) {
    case PropKind::House: {
        b.color = Shade(kWood, 0.9f);
        b.Box({0, 1.4f, 0}, {6, 2.8f, 5});
        b.color = {0.30f, 0.20f, 0.12f, 1};
        // Reaches from z = -2.55 to -2.49, while the wall's face is at -2.5: a little in and a
        // little out, so the two surfaces don't flicker.
        b.Box({0, 0.95f, -2.52f}, {1.1f, 1.9f, 0.06f});  // door, front (-Z)
        b.color = {0.75f, 0.85f, 0.95f, 1};
        b.Box({-1.8f, 1.6f, -2.52f}, {0.9f, 0.8f, 0.06f});
        b.Box({1.8f, 1.6f, -2.52f}, {0.9f, 0.8f, 0.06f});
        b.color = {0.55f, 0.18f, 0.14f, 1};
        Vec3 l0(-3.3f, 2.8f, -2.8f), l1(-3.3f, 2.8f, 2.8f), r0(3.3f, 2.8f, -2.8f), r1(3.3f, 2.8f, 2.8f);
        Vec3 t0(0, 4.6f, -2.8f), t1(0, 4.6f, 2.8f);
        b.Quad(l0, l1, t1, t0, {-1, 1, 0});
        b.Quad(r0, r1, t1, t0, {1, 1, 0});
        // Their undersides: from a deer's height the eaves are seen from below.
        b.color = {0.36f, 0.14f, 0.1f, 1};
        b.Quad(l0, l1, t1, t0, {1, -1, 0});
        b.Quad(r0, r1, t1, t0, {-1, -1, 0});
        b.color = Shade(kWood, 0.8f);
        // The gable's tip is at 4.5, just under the ridge at 4.6, so the wall doesn't poke through
        // the roof.
        b.Triangle({-3, 2.8f, -2.5f}, {3, 2.8f, -2.5f}, {0, 4.5f, -2.5f}, {0, 0, -1});
        b.Triangle({-3, 2.8f, 2.5f}, {3, 2.8f, 2.5f}, {0, 4.5f, 2.5f}, {0, 0, 1});
        b.color = kStone;
        b.Box({1.8f, 4.4f, 1.0f}, {0.6f, 1.6f, 0.6f});
        break;
    }
    case PropKind::Fence:
        b.color = kWood;
        b.Box({-1, 0.5f, 0}, {0.12f, 1.0f, 0.12f});
        b.Box({1, 0.5f, 0}, {0.12f, 1.0f, 0.12f});
        // Rails end at x = ±1.05, inside posts that reach ±1.06, so no ends stick out.
        b.Box({0, 0.7f, 0}, {2.1f, 0.1f, 0.06f});
        b.Box({0, 0.35f, 0}, {2.1f, 0.1f, 0.06f});
        break;
    case PropKind::Table:
        b.color = kWood;
        b.Box({0, 0.75f, 0}, {1.6f, 0.08f, 0.9f});
        // Bit 0 of i picks the x side and bit 1 the z side: 0 is (-0.7, -0.35), 3 is (0.7, 0.35).
        // Legs stop at 0.74, inside the top, which starts at 0.71.
        for (int i = 0; i < 4; ++i) b.Box({i & 1 ? 0.7f : -0.7f, 0.37f, i & 2 ? 0.35f : -0.35f}, {0.08f, 0.74f, 0.08f});
        break;
    case PropKind::Bench:
        b.color = kWood;
        b.Box({0, 0.45f, 0}, {1.6f, 0.08f, 0.4f});
        b.Box({-0.65f, 0.22f, 0}, {0.08f, 0.44f, 0.35f});
        b.Box({0.65f, 0.22f, 0}, {0.08f, 0.44f, 0.35f});
        break;
    case PropKind::Bed:
        b.color = kWood;
        b.Box({0, 0.2f, 0}, {1.2f, 0.4f, 2.1f});
        b.color = {0.85f, 0.85f, 0.78f, 1};
        b.Box({0, 0.45f, 0.1f}, {1.1f, 0.12f, 1.8f});
        b.color = {0.7f, 0.25f, 0.2f, 1};
        // 2 cm higher and 1 cm wider on each side than the sheet, so the sheet doesn't show
        // through; it stops at z = -0.3 and leaves the rest bare.
        b.Box({0, 0.47f, 0.35f}, {1.12f, 0.12f, 1.3f});
        break;
    case PropKind::SaltLick:
        b.color = kWood;
        b.Cylinder({0, 0, 0}, {0, 0.8f, 0}, 0.1f, 0.1f, 6);
        b.color = {0.93f, 0.9f, 0.88f, 1};
        b.Box({0, 0.95f, 0}, {0.4f, 0.3f, 0.4f});
        break;
    case PropKind::SparringLog:
        b.color = kWood;
        b.Box({-0.9f, 0.4f, 0}, {0.15f, 0.8f, 0.15f});
        b.Box({0.9f, 0.4f, 0}, {0.15f, 0.8f, 0.15f});
        b.color = kBark;
        // Its underside is at 0.6, so the 0.8 m posts run into it and hide the joint.
        b.Cylinder({-1.2f, 0.85f, 0}, {1.2f, 0.85f, 0}, 0.25f, 0.25f, 8);
        break;
    case PropKind::Trail:
        b.color = kDirt;
        b.Box({0, 0.02f, 0}, {1.6f, 0.04f, 8});
        break;
    case PropKind::Pond:
        b.color = kStone;
        for (int i = 0; i < 10; ++i) {
            float a = float(i) * 2 * math::kPi / 10;
            b.Sphere({std::cos(a) * 2.2f, 0.05f, std::sin(a) * 2.2f}, Vec3(0.35f, 0.2f, 0.35f), 5, 3, 0.2f, uint32_t(i));
        }
        b.color = kWater;
        b.Cylinder({0, 0, 0}, {0, 0.06f, 0}, 2.1f, 2.1f, 14);
        break;
    case PropKind::HerbGarden:
        b.color = Shade(kDirt, 0.8f);
        b.Box({0, 0.1f, 0}, {2, 0.2f, 1.2f});
        b.color = {0.3f, 0.62f, 0.3f, 1};
        for (int i = 0; i < 6; ++i) b.Sphere({-0.7f + 0.28f * float(i), 0.3f, (i % 2) * 0.4f - 0.2f}, Vec3(0.15f), 5, 3, 0.2f, uint32_t(i));
        break;
    case PropKind::Spring:
        b.color = kStone;
        b.Cylinder({0, 0, 0}, {0, 0.5f, 0}, 0.8f, 0.7f, 10);
        b.color = kWater;
        // Raised 2 cm above the stone so the two tops don't share a plane, and narrower to leave a
        // 0.1 m rim.
        b.Cylinder({0, 0.5f, 0}, {0, 0.52f, 0}, 0.6f, 0.6f, 10);
        break;
    case PropKind::HornTree: {
        // The fixed variant 7 keeps the trunk the same, which the patch at z = -0.27 is placed
        // against.
        MeshPtr t = Scenery::NewTree(TreeKind::Broadleaf, 7);
        b.mesh().Append(*t);
        b.color = {0.82f, 0.72f, 0.55f, 1};
        b.Box({0, 1.0f, -0.27f}, {0.3f, 0.7f, 0.05f});
        break;
    }
    case PropKind::Meadow:
        for (int i = 0; i < 16; ++i) {
            // Every third plant, from 0, is grass: 6 tufts and 10 flowers. Noise seeds 3 and 4
            // scatter x and z separately within 2.5 m of the middle, the same on every run.
            MeshPtr f = Scenery::NewPlant(i % 3 ? PlantKind::Flower : PlantKind::GrassTuft, uint32_t(i));
            b.mesh().Append(*f, math::TRS({(Noise01(3, i) - 0.5f) * 5, 0, (Noise01(4, i) - 0.5f) * 5}, math::Identity(), Vec3(1)));
        }
        break;
    case PropKind::Stream:
        b.color = kWater;
        b.Box({0, 0.02f, 0}, {1.8f, 0.04f, 10});
        b.color = kStone;
        for (int i = 0; i < 8; ++i) b.Sphere({(i % 2 ? 1.1f : -1.1f), 0.05f, -4.5f + 1.3f * float(i)}, Vec3(0.25f, 0.15f, 0.3f), 5, 3, 0.2f, uint32_t(i));
        break;
    case PropKind::Stump:
        b.color = kBark;
        b.Cylinder({0, 0, 0}, {0, 0.5f, 0}, 0.45f, 0.4f, 8);
        b.color = {0.78f, 0.62f, 0.42f, 1};
        b.Cylinder({0, 0.5f, 0}, {0, 0.52f, 0}, 0.38f, 0.38f, 8);
        break;
    case PropKind::Log:
        b.color = kBark;
        b.Cylinder({-1.2f, 0.3f, 0}, {1.2f, 0.3f, 0}, 0.3f, 0.28f, 8);
        break;
    case PropKind::FallenTree:
        b.color = kBark;
        b.Cylinder({-4, 0.45f, 0}, {4, 0.35f, 0.3f}, 0.45f, 0.3f, 8);
        b.color = Shade(kPine, 0.8f);
        b.Sphere({4.3f, 0.8f, 0.3f}, Vec3(1.2f, 0.9f, 1.2f), 6, 4, 0.2f, 5);
        break;
    case PropKind::Cart:
        b.color = kWood;
        b.Box({0, 0.8f, 0}, {1.4f, 0.5f, 2.2f});
        b.color = Shade(kWood, 0.6f);
        // Short cylinders along x serve as wheels; their centre height equals their radius, 0.45,
        // so they touch the ground.
        b.Cylinder({-0.8f, 0.45f, 0.5f}, {-0.75f, 0.45f, 0.5f}, 0.45f, 0.45f, 10);
        b.Cylinder({0.75f, 0.45f, 0.5f}, {0.8f, 0.45f, 0.5f}, 0.45f, 0.45f, 10);
        b.Box({0, 0.7f, -1.6f}, {0.08f, 0.08f, 1.2f});
        break;
    case PropKind::Well:
        b.color = kStone;
        b.Cylinder({0, 0, 0}, {0, 0.8f, 0}, 0.8f, 0.8f, 10);
        b.color = kWood;
        b.Box({-0.7f, 1.3f, 0}, {0.1f, 1.2f, 0.1f});
        b.Box({0.7f, 1.3f, 0}, {0.1f, 1.2f, 0.1f});
        b.color = {0.55f, 0.18f, 0.14f, 1};
        b.Quad({-0.9f, 1.8f, -0.6f}, {-0.9f, 1.8f, 0.6f}, {0, 2.3f, 0.6f}, {0, 2.3f, -0.6f}, {-1, 1, 0});
        b.Quad({0.9f, 1.8f, -0.6f}, {0.9f, 1.8f, 0.6f}, {0, 2.3f, 0.6f}, {0, 2.3f, -0.6f}, {1, 1, 0});
        break;
    case PropKind::Coin:
        b.color = kGold;
        // Centred on the origin, like the health pack and the arrow, so half of it is below y = 0
        // and whoever places it must lift it.
        b.Cylinder({0, 0, -0.04f}, {0, 0, 0.04f}, 0.3f, 0.3f, 12);
        break;
    case PropKind::HealthPack:
        b.color = Color::White();
        b.Box({0, 0, 0}, {0.5f, 0.35f, 0.35f});
        b.color = kRed;
        b.Box({0, 0, -0.18f}, {0.28f, 0.08f, 0.02f});
        b.Box({0, 0, -0.18f}, {0.08f, 0.28f, 0.02f});
        break;
    case PropKind::QuestMarker:
        b.color = {1.0f, 0.85f, 0.25f, 1};
        b.Cylinder({0, 0.5f, 0}, {0, 1.6f, 0}, 0.12f, 0.16f, 6);
        b.Sphere({0, 0.2f, 0}, Vec3(0.16f), 6, 4);
        break;
    case PropKind::Arrow:
        b.color = {1.0f, 0.8f, 0.2f, 1};
        // The arrow points along +Z, so turn that axis to the target. Its head is two flat faces
        // level with the shaft's top and bottom.
        b.Box({0, 0, -0.3f}, {0.2f, 0.08f, 0.6f});
        b.Triangle({-0.35f, 0.04f, 0}, {0.35f, 0.04f, 0}, {0, 0.04f, 0.6f}, {0, 1, 0});
        b.Triangle({-0.35f, -0.04f, 0}, {0.35f, -0.04f, 0}, {0, -0.04f, 0.6f}, {0, -1, 0});
        break;
    case PropKind::Gate:
        b.color = {0.9f, 0.9f, 0.9f, 1};
        b.Cylinder({-2.5f, 0, 0}, {-2.5f, 3, 0}, 0.12f, 0.12f, 6);
        b.Cylinder({2.5f, 0, 0}, {2.5f, 3, 0}, 0.12f, 0.12f, 6);
        b.color = kRed;
        b.Box({0, 3, 0}, {5.3f, 0.4f, 0.1f});
        break;
    case PropKind::Footprint:
        b.color = Shade(kDirt, 0.6f);
        b.Box({-0.05f, 0.01f, 0}, {0.07f, 0.02f, 0.14f});
        b.Box({0.05f, 0.01f, 0}, {0.07f, 0.02f, 0.14f});
        break;
    }
    return b.Build(Props::Name(k));
}

} // namespace

MeshPtr Props::Mesh(PropKind kind) {
    // The lambda runs before Shared returns, so it can hold kind by reference.
    return MeshCache::Shared("prop" + std::to_string(int(kind)), [&] { return MakeProp(kind); });
}

std::vector<PropKind> Props::AllKinds() {
    std::vector<PropKind> out;
    // Counts on Footprint being the last kind and on values running from 0 without gaps; a kind
    // added after it would be left out.
    for (int i = 0; i <= int(PropKind::Footprint); ++i) out.push_back(PropKind(i));
    return out;
}

std::string Props::Name(PropKind k) {
    // Keep the names in the enum's order, as the number picks the entry; a number outside the list
    // gives "Prop".
    static const char* names[] = {"House", "Fence", "Table", "Bench", "Bed", "SaltLick", "SparringLog", "Trail",
                                  "Pond", "HerbGarden", "Spring", "HornTree", "Meadow", "Stream", "Stump", "Log",
                                  "FallenTree", "Cart", "Well", "Coin", "HealthPack", "QuestMarker", "Arrow", "Gate",
                                  "Footprint"};
    int i = int(k);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "Prop";
}

} // namespace Fernwick::Art
