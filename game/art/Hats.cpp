/*
 * Models each hat from a few coloured spheres and cylinders around the origin and hands the mesh
 * out through the shared cache. A request goes to the cache with a key made from the kind, and the
 * modelling code is passed along as a callback. The kind's number also picks the mesh name, so the
 * enum and the name table have to stay in the same order.
 */
#include "game/art/Hats.h"

#include <cmath>
#include <iterator>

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

// The builder's colour is set before the shapes it applies to, so moving a colour line repaints
// whatever follows it. A kind without a case adds no shapes and still goes through Build, under
// the fallback name.
MeshPtr MakeHat(HatKind k) {
    MeshBuilder b;
    switch (k) {
    case HatKind::FlowerCrown:
        b.color = {0.3f, 0.55f, 0.25f, 1};
        b.Cylinder({0, 0, 0}, {0, 0.05f, 0}, 0.16f, 0.16f, 10);
        for (int i = 0; i < 6; ++i) {
            // Six flowers stand 60 degrees apart on the band's own radius of 0.16, so they sit
            // half sunk in its rim; odd ones are yellow and even ones pink.
            float a = float(i) * math::kPi / 3;
            b.color = i % 2 ? Color{0.95f, 0.85f, 0.2f, 1} : Color{0.9f, 0.4f, 0.65f, 1};
            b.Sphere({std::cos(a) * 0.16f, 0.06f, std::sin(a) * 0.16f}, Vec3(0.045f), 5, 3);
        }
        break;
    case HatKind::LeafCap:
        b.color = {0.35f, 0.6f, 0.2f, 1};
        b.Sphere({0, 0, 0}, Vec3(0.16f, 0.1f, 0.18f), 8, 4);
        b.Cylinder({0, 0.08f, 0}, {0, 0.18f, -0.05f}, 0.015f, 0.01f, 4);
        break;
    case HatKind::MushroomCap:
        b.color = kRed;
        b.Sphere({0, 0.02f, 0}, Vec3(0.2f, 0.12f, 0.2f), 8, 4);
        b.color = Color::White();
        b.Sphere({0.08f, 0.12f, 0.02f}, Vec3(0.035f), 4, 2);
        b.Sphere({-0.06f, 0.11f, 0.08f}, Vec3(0.03f), 4, 2);
        break;
    case HatKind::AcornHelmet:
        b.color = {0.45f, 0.3f, 0.15f, 1};
        b.Sphere({0, 0, 0}, Vec3(0.17f, 0.12f, 0.17f), 8, 4);
        b.Cylinder({0, 0.1f, 0}, {0, 0.17f, 0}, 0.025f, 0.02f, 5);
        break;
    case HatKind::BirdsNest:
        b.color = {0.5f, 0.38f, 0.22f, 1};
        b.Cylinder({0, 0, 0}, {0, 0.1f, 0}, 0.14f, 0.19f, 9);
        b.color = {0.65f, 0.82f, 0.9f, 1};
        b.Sphere({0.04f, 0.12f, 0}, Vec3(0.04f, 0.05f, 0.04f), 5, 3);
        b.Sphere({-0.04f, 0.12f, 0.03f}, Vec3(0.04f, 0.05f, 0.04f), 5, 3);
        break;
    case HatKind::PineConeCap:
        // Stacked scales narrowing to a point.
        for (int i = 0; i < 4; ++i) {
            // Tiers rise by 0.06 but are 0.07 tall, so each overlaps the next by 0.01 and no gap
            // shows. Base radii go 0.15, 0.12, 0.09, 0.06; a fifth tier would have only 0.03 left.
            float y = float(i) * 0.06f, r = 0.15f - float(i) * 0.03f;
            b.color = Shade(kWood, 0.7f + 0.1f * float(i % 2));
            b.Cylinder({0, y, 0}, {0, y + 0.07f, 0}, r, r * 0.75f, 8);
        }
        b.color = kPine;
        b.Cylinder({0, 0.28f, 0}, {0, 0.34f, 0.02f}, 0.02f, 0.0f, 4);
        break;
    case HatKind::BerryWreath:
        b.color = kPine;
        b.Cylinder({0, 0, 0}, {0, 0.04f, 0}, 0.17f, 0.17f, 12);
        for (int i = 0; i < 9; ++i) {
            // Nine berries are 40 degrees apart; numbers 0, 3 and 6 are blue, which leaves two red
            // ones between each pair.
            float a = float(i) * 2 * math::kPi / 9;
            b.color = i % 3 == 0 ? Color{0.25f, 0.2f, 0.55f, 1} : kRed;
            b.Sphere({std::cos(a) * 0.17f, 0.05f, std::sin(a) * 0.17f}, Vec3(0.03f), 4, 2);
        }
        break;
    case HatKind::StarCirclet:
        b.color = kGold;
        b.Cylinder({0, 0, 0}, {0, 0.03f, 0}, 0.16f, 0.16f, 12);
        b.color = {1.0f, 0.95f, 0.6f, 1};
        b.Cylinder({0, 0.03f, 0.15f}, {0, 0.16f, 0.17f}, 0.05f, 0.0f, 5);
        b.Cylinder({0.1f, 0.03f, 0.11f}, {0.12f, 0.1f, 0.13f}, 0.03f, 0.0f, 5);
        b.Cylinder({-0.1f, 0.03f, 0.11f}, {-0.12f, 0.1f, 0.13f}, 0.03f, 0.0f, 5);
        break;
    }
    return b.Build(Hats::Name(k));
}

} // namespace

MeshPtr Hats::Mesh(HatKind kind) {
    // The callback borrows kind by reference, so it is valid only while this call runs.
    return MeshCache::Shared("hat" + std::to_string(int(kind)), [&] { return MakeHat(kind); });
}

std::vector<HatKind> Hats::AllKinds() {
    return {HatKind::FlowerCrown, HatKind::LeafCap,     HatKind::MushroomCap, HatKind::AcornHelmet,
            HatKind::BirdsNest,   HatKind::PineConeCap, HatKind::BerryWreath, HatKind::StarCirclet};
}

// Names are looked up by enum position, so a new kind needs its name at the same place here. A
// value outside the table gives "Hat" instead of reading past its end.
std::string Hats::Name(HatKind k) {
    static const char* names[] = {"HatFlowerCrown", "HatLeafCap",     "HatMushroomCap", "HatAcornHelmet",
                                  "HatBirdsNest",   "HatPineConeCap", "HatBerryWreath", "HatStarCirclet"};
    int i = int(k);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "Hat";
}

} // namespace Fernwick::Art
