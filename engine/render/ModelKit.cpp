#include "engine/render/ModelKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

float Rand01(uint32_t seed, uint32_t i) {
    uint32_t x = seed * 747796405u + i * 2891336453u + 1u;
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return float(x & 0xffffff) / float(0x1000000);
}

Color Shade(const Color& c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }
Color Mix(const Color& a, const Color& b, float t) { return Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

const Color kBark{0.36f, 0.25f, 0.16f, 1};
const Color kPine{0.16f, 0.36f, 0.20f, 1};
const Color kLeaf{0.30f, 0.52f, 0.20f, 1};
const Color kGrass{0.36f, 0.58f, 0.24f, 1};
const Color kDirt{0.45f, 0.35f, 0.24f, 1};
const Color kRock{0.50f, 0.50f, 0.48f, 1};
const Color kSand{0.76f, 0.70f, 0.52f, 1};
const Color kWood{0.58f, 0.42f, 0.26f, 1};
const Color kStone{0.62f, 0.62f, 0.60f, 1};
const Color kWater{0.20f, 0.45f, 0.65f, 1};
const Color kRed{0.80f, 0.15f, 0.12f, 1};
const Color kGold{0.95f, 0.78f, 0.20f, 1};
// Beyond this (at High quality) trees are drawn with their far mesh; fog hides the change.
constexpr float kTreeLodDistance = 70;
constexpr float kTreeFarthestDistance = 140;
constexpr float kPlantLodDistance = 30;
// Terrain chunks this far from the camera (at their nearest point) use half the resolution.
constexpr float kTerrainLodDistance = 60;

std::mutex cacheMutex;
std::map<std::string, MeshPtr>& Cache() {
    static std::map<std::string, MeshPtr> c;
    return c;
}

template <class F> MeshPtr Cached(const std::string& key, F&& make) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto& c = Cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second;
    MeshPtr m = make();
    c[key] = m;
    return m;
}

void Trunk(MeshBuilder& b, float height, float r0, float r1, const Color& c, uint32_t seed) {
    b.color = c;
    float lean = (Rand01(seed, 90) - 0.5f) * 0.15f * height;
    b.Cylinder({0, 0, 0}, {lean, height, 0}, r0, r1, 6);
}

MeshPtr MakeTree(TreeKind kind, uint32_t v) {
    MeshBuilder b;
    float s = 0.85f + Rand01(v, 1) * 0.4f;
    switch (kind) {
    case TreeKind::Pine: {
        float h = 7.0f * s;
        Trunk(b, h * 0.35f, 0.22f * s, 0.16f * s, kBark, v);
        Color g = Shade(kPine, 0.85f + Rand01(v, 2) * 0.3f);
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
        Color g = Shade(kLeaf, 0.85f + Rand01(v, 3) * 0.3f);
        for (int i = 0; i < 3; ++i) {
            float a = float(i) * 2.1f + Rand01(v, 10 + i);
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
        for (int i = 0; i < 3; ++i) b.Box({0, h * (0.15f + 0.18f * float(i)), -0.15f * s}, Vec3(0.18f, 0.06f, 0.04f) * s);
        b.color = Shade({0.50f, 0.66f, 0.26f, 1}, 0.9f + Rand01(v, 4) * 0.2f);
        b.Sphere({0, h * 0.72f, 0}, Vec3(1.3f, 2.0f, 1.3f) * s, 7, 5, 0.2f, v + 7);
        break;
    }
    case TreeKind::Dead: {
        float h = 5.0f * s;
        Trunk(b, h, 0.24f * s, 0.08f * s, Shade(kBark, 0.8f), v);
        b.color = Shade(kBark, 0.75f);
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
    const int cone = coarsest ? 3 : 5, segments = coarsest ? 4 : 5, rings = coarsest ? 2 : 3;
    MeshBuilder b;
    float s = 0.85f + Rand01(v, 1) * 0.4f;
    float lean = (Rand01(v, 90) - 0.5f) * 0.15f;
    auto trunk = [&](float height, float r0, float r1, const Color& c) {
        b.color = c;
        b.Cylinder({0, 0, 0}, {lean * height, height, 0}, r0, r1, 3, false);
    };
    switch (kind) {
    case TreeKind::Pine: {
        float h = 7.0f * s;
        trunk(h * 0.35f, 0.22f * s, 0.16f * s, kBark);
        b.color = Shade(Shade(kPine, 0.85f + Rand01(v, 2) * 0.3f), 1.08f);
        b.Cylinder({0, h * 0.22f, 0}, {0, h * 0.98f, 0}, 1.75f * s, 0, cone, !coarsest);
        break;
    }
    case TreeKind::Broadleaf: {
        float h = 6.0f * s;
        trunk(h * 0.55f, 0.28f * s, 0.2f * s, kBark);
        b.color = Shade(Shade(kLeaf, 0.85f + Rand01(v, 3) * 0.3f), 0.96f);
        b.Sphere({0, h * 0.66f, 0}, Vec3(2.5f, 1.6f, 2.5f) * s, segments, rings, 0.12f, v * 3);
        break;
    }
    case TreeKind::Birch: {
        float h = 7.5f * s;
        trunk(h * 0.7f, 0.16f * s, 0.11f * s, {0.90f, 0.89f, 0.84f, 1});
        b.color = Shade({0.50f, 0.66f, 0.26f, 1}, 0.9f + Rand01(v, 4) * 0.2f);
        b.Sphere({0, h * 0.72f, 0}, Vec3(1.3f, 2.0f, 1.3f) * s, segments, rings, 0.2f, v + 7);
        break;
    }
    case TreeKind::Dead: {
        float h = 5.0f * s;
        trunk(h, 0.24f * s, 0.08f * s, Shade(kBark, 0.8f));
        b.color = Shade(kBark, 0.75f);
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
    float s = 0.85f + Rand01(v, 1) * 0.3f;
    switch (kind) {
    case PlantKind::Bush:
        b.color = Shade(kLeaf, 0.8f + Rand01(v, 2) * 0.2f);
        b.Sphere({0, 0.5f * s, 0}, Vec3(0.9f, 0.6f, 0.9f) * s, 7, 4, 0.2f, v);
        b.Sphere({0.5f * s, 0.4f * s, 0.2f * s}, Vec3(0.6f, 0.45f, 0.6f) * s, 6, 4, 0.2f, v + 1);
        break;
    case PlantKind::BerryBush:
        b.color = Shade(kLeaf, 0.75f);
        b.Sphere({0, 0.55f * s, 0}, Vec3(0.8f, 0.6f, 0.8f) * s, 7, 4, 0.15f, v);
        b.color = {0.65f, 0.08f, 0.25f, 1};
        for (int i = 0; i < 9; ++i) {
            float a = float(i) * 2.4f, y = 0.35f + 0.45f * Rand01(v, 20 + i);
            b.Sphere({std::cos(a) * 0.72f * s, y * s, std::sin(a) * 0.72f * s}, Vec3(0.09f * s), 5, 3);
        }
        break;
    case PlantKind::Mushroom:
        b.color = {0.92f, 0.88f, 0.78f, 1};
        b.Cylinder({0, 0, 0}, {0, 0.28f * s, 0}, 0.06f * s, 0.05f * s, 6);
        b.color = Rand01(v, 3) < 0.5f ? kRed : Color{0.62f, 0.42f, 0.25f, 1};
        b.Sphere({0, 0.3f * s, 0}, Vec3(0.2f, 0.12f, 0.2f) * s, 8, 4);
        b.color = Color::White();
        b.Sphere({0.08f * s, 0.39f * s, 0.05f * s}, Vec3(0.03f * s), 4, 2);
        b.Sphere({-0.07f * s, 0.38f * s, -0.06f * s}, Vec3(0.03f * s), 4, 2);
        break;
    case PlantKind::Flower: {
        b.color = {0.25f, 0.5f, 0.2f, 1};
        b.Cylinder({0, 0, 0}, {0, 0.4f * s, 0}, 0.02f, 0.015f, 4);
        Color petals[] = {{0.95f, 0.85f, 0.2f, 1}, {0.85f, 0.3f, 0.6f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.5f, 0.4f, 0.9f, 1}};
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
        b.color = Shade({0.25f, 0.55f, 0.22f, 1}, 0.9f + Rand01(v, 2) * 0.2f);
        for (int i = 0; i < 6; ++i) {
            float a = float(i) * 2 * math::kPi / 6 + Rand01(v, i);
            Vec3 dir(std::cos(a), 0, std::sin(a));
            Vec3 side(-dir.z, 0, dir.x);
            Vec3 base(0, 0.05f, 0), tip = dir * 0.8f * s + Vec3(0, 0.45f * s, 0), mid = dir * 0.4f * s + Vec3(0, 0.5f * s, 0);
            b.Triangle(base, mid + side * 0.15f, tip, {0, 1, 0});
            b.Triangle(base, tip, mid - side * 0.15f, {0, 1, 0});
        }
        break;
    case PlantKind::Clover:
        b.color = {0.25f, 0.6f, 0.25f, 1};
        for (int i = 0; i < 5; ++i) {
            float a = float(i) * 1.3f;
            Vec3 c(std::cos(a) * 0.2f, 0.12f + 0.05f * Rand01(v, i), std::sin(a) * 0.2f);
            for (int l = 0; l < 3; ++l) {
                float la = float(l) * 2.1f;
                b.Sphere(c + Vec3(std::cos(la) * 0.05f, 0, std::sin(la) * 0.05f), Vec3(0.05f, 0.015f, 0.05f), 5, 2);
            }
        }
        b.color = {0.9f, 0.85f, 0.95f, 1};
        b.Sphere({0, 0.2f, 0}, Vec3(0.05f), 5, 3);
        break;
    case PlantKind::GrassTuft:
        b.color = Shade(kGrass, 0.85f + Rand01(v, 2) * 0.3f);
        for (int i = 0; i < 5; ++i) {
            float a = float(i) * 1.25f;
            Vec3 d(std::cos(a), 0, std::sin(a));
            Vec3 side(-d.z, 0, d.x);
            b.Triangle(-side * 0.05f, side * 0.05f, d * 0.2f + Vec3(0, 0.45f * s, 0), -d);
            b.Triangle(-side * 0.05f, d * 0.2f + Vec3(0, 0.45f * s, 0), side * 0.05f, d);
        }
        break;
    case PlantKind::Reeds:
        for (int i = 0; i < 6; ++i) {
            float a = float(i) * 1.1f;
            Vec3 p(std::cos(a) * 0.25f, 0, std::sin(a) * 0.25f);
            b.color = {0.35f, 0.5f, 0.25f, 1};
            b.Cylinder(p, p + Vec3(0, 1.2f * s, 0), 0.02f, 0.01f, 3, false);
            b.color = {0.4f, 0.25f, 0.12f, 1};
            b.Cylinder(p + Vec3(0, 0.9f * s, 0), p + Vec3(0, 1.1f * s, 0), 0.04f, 0.04f, 4);
        }
        break;
    }
    return b.Build("Plant");
}

void Hat(MeshBuilder& b, PropKind k) {
    switch (k) {
    case PropKind::HatFlowerCrown:
        b.color = {0.3f, 0.55f, 0.25f, 1};
        b.Cylinder({0, 0, 0}, {0, 0.05f, 0}, 0.16f, 0.16f, 10);
        for (int i = 0; i < 6; ++i) {
            float a = float(i) * math::kPi / 3;
            b.color = i % 2 ? Color{0.95f, 0.85f, 0.2f, 1} : Color{0.9f, 0.4f, 0.65f, 1};
            b.Sphere({std::cos(a) * 0.16f, 0.06f, std::sin(a) * 0.16f}, Vec3(0.045f), 5, 3);
        }
        break;
    case PropKind::HatLeafCap:
        b.color = {0.35f, 0.6f, 0.2f, 1};
        b.Sphere({0, 0, 0}, Vec3(0.16f, 0.1f, 0.18f), 8, 4);
        b.Cylinder({0, 0.08f, 0}, {0, 0.18f, -0.05f}, 0.015f, 0.01f, 4);
        break;
    case PropKind::HatMushroomCap:
        b.color = kRed;
        b.Sphere({0, 0.02f, 0}, Vec3(0.2f, 0.12f, 0.2f), 8, 4);
        b.color = Color::White();
        b.Sphere({0.08f, 0.12f, 0.02f}, Vec3(0.035f), 4, 2);
        b.Sphere({-0.06f, 0.11f, 0.08f}, Vec3(0.03f), 4, 2);
        break;
    case PropKind::HatAcornHelmet:
        b.color = {0.45f, 0.3f, 0.15f, 1};
        b.Sphere({0, 0, 0}, Vec3(0.17f, 0.12f, 0.17f), 8, 4);
        b.Cylinder({0, 0.1f, 0}, {0, 0.17f, 0}, 0.025f, 0.02f, 5);
        break;
    default:  // bird's nest
        b.color = {0.5f, 0.38f, 0.22f, 1};
        b.Cylinder({0, 0, 0}, {0, 0.1f, 0}, 0.14f, 0.19f, 9);
        b.color = {0.65f, 0.82f, 0.9f, 1};
        b.Sphere({0.04f, 0.12f, 0}, Vec3(0.04f, 0.05f, 0.04f), 5, 3);
        b.Sphere({-0.04f, 0.12f, 0.03f}, Vec3(0.04f, 0.05f, 0.04f), 5, 3);
        break;
    }
}

MeshPtr MakeProp(PropKind k) {
    MeshBuilder b;
    switch (k) {
    case PropKind::House: {
        b.color = Shade(kWood, 0.9f);
        b.Box({0, 1.4f, 0}, {6, 2.8f, 5});
        b.color = {0.30f, 0.20f, 0.12f, 1};
        b.Box({0, 0.95f, -2.52f}, {1.1f, 1.9f, 0.06f});  // door, front (-Z)
        b.color = {0.75f, 0.85f, 0.95f, 1};
        b.Box({-1.8f, 1.6f, -2.52f}, {0.9f, 0.8f, 0.06f});
        b.Box({1.8f, 1.6f, -2.52f}, {0.9f, 0.8f, 0.06f});
        b.color = {0.55f, 0.18f, 0.14f, 1};
        Vec3 l0(-3.3f, 2.8f, -2.8f), l1(-3.3f, 2.8f, 2.8f), r0(3.3f, 2.8f, -2.8f), r1(3.3f, 2.8f, 2.8f);
        Vec3 t0(0, 4.6f, -2.8f), t1(0, 4.6f, 2.8f);
        b.Quad(l0, l1, t1, t0, {-1, 1, 0});
        b.Quad(r0, r1, t1, t0, {1, 1, 0});
        b.color = Shade(kWood, 0.8f);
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
        b.Box({0, 0.7f, 0}, {2.1f, 0.1f, 0.06f});
        b.Box({0, 0.35f, 0}, {2.1f, 0.1f, 0.06f});
        break;
    case PropKind::Table:
        b.color = kWood;
        b.Box({0, 0.75f, 0}, {1.6f, 0.08f, 0.9f});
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
        b.Cylinder({0, 0.5f, 0}, {0, 0.52f, 0}, 0.6f, 0.6f, 10);
        break;
    case PropKind::HornTree: {
        MeshPtr t = MakeTree(TreeKind::Broadleaf, 7);
        b.mesh().Append(*t);
        b.color = {0.82f, 0.72f, 0.55f, 1};
        b.Box({0, 1.0f, -0.27f}, {0.3f, 0.7f, 0.05f});
        break;
    }
    case PropKind::Meadow:
        for (int i = 0; i < 16; ++i) {
            MeshPtr f = MakePlant(i % 3 ? PlantKind::Flower : PlantKind::GrassTuft, uint32_t(i));
            b.mesh().Append(*f, math::TRS({(Rand01(3, i) - 0.5f) * 5, 0, (Rand01(4, i) - 0.5f) * 5}, math::Identity(), Vec3(1)));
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
    default:
        Hat(b, k);
        break;
    }
    return b.Build(ModelKit::Name(k));
}

MeshPtr MakeAntlers(int kind) {
    MeshBuilder b;
    b.color = Color::White();
    b.uv = ModelKit::AntlerUv();
    for (int side = -1; side <= 1; side += 2) {
        float sx = float(side);
        Vec3 base(sx * 0.08f, 0, 0);
        if (kind == 0) {  // spike
            b.Cylinder(base, base + Vec3(sx * 0.05f, 0.3f, -0.03f), 0.03f, 0.0f, 5);
            continue;
        }
        float len = kind == 1 ? 0.55f : kind == 2 ? 0.65f : kind == 3 ? 0.75f : 0.7f;
        Vec3 top = base + Vec3(sx * 0.28f, len, 0.1f);
        b.Cylinder(base, top, 0.035f, 0.015f, 5);
        int tines = kind == 1 ? 2 : kind == 2 ? 3 : kind == 3 ? 5 : 4;
        for (int i = 0; i < tines; ++i) {
            float t = 0.3f + 0.6f * float(i) / float(tines);
            Vec3 p = base + (top - base) * t;
            Vec3 tip = p + Vec3(sx * (kind == 3 ? 0.12f : 0.03f), 0.17f, -0.07f);
            b.Cylinder(p, tip, 0.02f, 0.0f, 4, false);
        }
        if (kind == 3) b.Sphere(top, Vec3(0.06f, 0.02f, 0.08f), 5, 2);
    }
    return b.Build("Antlers");
}

} // namespace

MaterialPtr ModelKit::VertexLit() {
    static MaterialPtr m = [] {
        auto x = Material::Create(ShaderKind::Lit);
        x->name = "VertexLit";
        return x;
    }();
    return m;
}

MaterialPtr ModelKit::VertexUnlit() {
    static MaterialPtr m = [] {
        auto x = Material::Create(ShaderKind::Unlit);
        x->name = "VertexUnlit";
        return x;
    }();
    return m;
}

MaterialPtr ModelKit::WaterMaterial() {
    auto m = Material::Create(ShaderKind::Water, {0.12f, 0.32f, 0.45f, 0.8f});
    m->name = "Water";
    m->SetColor("_HorizonColor", {0.55f, 0.72f, 0.85f, 1});
    return m;
}

MeshPtr ModelKit::Cube(float size, const Color& c) { return Box(Vec3(size), c); }

MeshPtr ModelKit::Box(const Vec3& size, const Color& c) {
    MeshBuilder b;
    b.color = c;
    b.Box(Vec3(0), size);
    return b.Build("Box");
}

MeshPtr ModelKit::Sphere(float radius, const Color& c, int segments, int rings) {
    MeshBuilder b;
    b.color = c;
    b.Sphere(Vec3(0), Vec3(radius), segments, rings);
    return b.Build("Sphere");
}

MeshPtr ModelKit::Cylinder(float radius, float height, const Color& c, int segments) {
    MeshBuilder b;
    b.color = c;
    b.Cylinder({0, -height * 0.5f, 0}, {0, height * 0.5f, 0}, radius, radius, segments);
    return b.Build("Cylinder");
}

MeshPtr ModelKit::Quad(float w, float h, const Color& c) {
    auto m = std::make_shared<Mesh>("Quad");
    m->positions = {{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, h / 2, 0}};
    m->normals.assign(4, Vec3(0, 0, -1));
    m->colors.assign(4, c);
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Clockwise seen from -Z.
    m->indices = {0, 2, 1, 0, 3, 2};
    m->MarkChanged();
    return m;
}

MeshPtr ModelKit::Plane(float size, int cells, const Color& c) {
    cells = std::max(1, cells);
    auto m = std::make_shared<Mesh>("Plane");
    float step = size / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            m->positions.push_back({-size / 2 + step * float(x), 0, -size / 2 + step * float(z)});
            m->normals.push_back({0, 1, 0});
            m->colors.push_back(c);
            m->uvs.push_back({float(x) / float(cells), float(z) / float(cells)});
        }
    int row = cells + 1;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            uint32_t i0 = uint32_t(z * row + x), i1 = i0 + 1, i2 = i0 + uint32_t(row), i3 = i2 + 1;
            // cross(b - a, c - a) = +Y.
            m->indices.insert(m->indices.end(), {i0, i2, i3, i0, i3, i1});
        }
    m->MarkChanged();
    return m;
}

// Grass, dirt on slopes, rock on steep or high ground, sand by the water; (x, z) seeds the
// per-cell variation so near and far chunks colour a cell alike.
static Color GroundColor(const Vec3& a, const Vec3& b, const Vec3& c, int x, int z, float waterLevel) {
    Vec3 nrm = glm::normalize(glm::cross(b - a, c - a));
    if (nrm.y < 0) nrm = -nrm;
    float h = (a.y + b.y + c.y) / 3;
    float noise = Rand01(uint32_t(x * 7 + 3), uint32_t(z * 13 + 1));
    Color col = Shade(kGrass, 0.9f + noise * 0.15f);
    if (nrm.y < 0.93f) col = Mix(col, kDirt, (0.93f - nrm.y) * 6);
    if (nrm.y < 0.8f) col = Mix(col, kRock, (0.8f - nrm.y) * 6);
    if (h < waterLevel + 0.6f) col = Mix(col, kSand, (waterLevel + 0.6f - h) * 1.5f);
    if (h > 16) col = Mix(col, kRock, (h - 16) * 0.2f);
    return col;
}

// Cells [x0, x1) × [z0, z1) of the field.
static MeshPtr TerrainCells(const HeightField& f, float waterLevel, int x0, int z0, int x1, int z1) {
    MeshBuilder b;
    float cell = f.cellSize();
    Vec3 o = f.origin();
    auto P = [&](int x, int z) { return Vec3(o.x + float(x) * cell, f.Sample(x, z), o.z + float(z) * cell); };
    auto colorFor = [&](const Vec3& a, const Vec3& bb, const Vec3& c, int x, int z) {
        return GroundColor(a, bb, c, x, z, waterLevel);
    };
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x) {
            Vec3 p00 = P(x, z), p10 = P(x + 1, z), p01 = P(x, z + 1), p11 = P(x + 1, z + 1);
            b.color = colorFor(p00, p01, p11, x, z);
            b.Triangle(p00, p01, p11, {0, 1, 0});
            b.color = colorFor(p00, p11, p10, x + 1, z);
            b.Triangle(p00, p11, p10, {0, 1, 0});
        }
    return b.Build("Terrain");
}

// The same cells at half the resolution for far chunks. Border edges keep every vertex, so
// the far chunk meets a full one (or another far one) without cracks.
static MeshPtr FarTerrainCells(const HeightField& f, float waterLevel, int x0, int z0, int x1, int z1) {
    MeshBuilder b;
    float cell = f.cellSize();
    Vec3 o = f.origin();
    auto P = [&](int x, int z) { return Vec3(o.x + float(x) * cell, f.Sample(x, z), o.z + float(z) * cell); };
    auto colorFor = [&](const Vec3& a, const Vec3& bb, const Vec3& c, int x, int z) {
        return GroundColor(a, bb, c, x, z, waterLevel);
    };
    for (int z = z0; z < z1; z += 2)
        for (int x = x0; x < x1; x += 2) {
            int xe = std::min(x + 2, x1), ze = std::min(z + 2, z1);
            // Corners and border midpoints around the coarse cell, in order.
            std::vector<Vec3> ring;
            std::array<bool, 4> border = {z == z0, xe == x1, ze == z1, x == x0};
            ring.push_back(P(x, z));
            if (border[0] && xe - x == 2) ring.push_back(P(x + 1, z));
            int first[4] = {};
            first[1] = int(ring.size());
            ring.push_back(P(xe, z));
            if (border[1] && ze - z == 2) ring.push_back(P(xe, z + 1));
            first[2] = int(ring.size());
            ring.push_back(P(xe, ze));
            if (border[2] && xe - x == 2) ring.push_back(P(x + 1, ze));
            first[3] = int(ring.size());
            ring.push_back(P(x, ze));
            if (border[3] && ze - z == 2) ring.push_back(P(x, z + 1));
            // Fan from a corner that lies on no border edge (corner i sits on edges i-1 and i).
            int apex = 0;
            for (int c = 0; c < 4; ++c)
                if (!border[size_t(c)] && !border[size_t((c + 3) % 4)]) {
                    apex = first[c];
                    break;
                }
            int n = int(ring.size());
            for (int i = 1; i + 1 < n; ++i) {
                const Vec3& a = ring[size_t(apex)];
                const Vec3& p1 = ring[size_t((apex + i) % n)];
                const Vec3& p2 = ring[size_t((apex + i + 1) % n)];
                b.color = colorFor(a, p1, p2, x + i, z);
                b.Triangle(a, p1, p2, {0, 1, 0});
            }
        }
    return b.Build("TerrainFar");
}

MeshPtr ModelKit::Terrain(const HeightField& f, float waterLevel) {
    int cells = f.resolution() - 1;
    return TerrainCells(f, waterLevel, 0, 0, cells, cells);
}

std::vector<MeshPtr> ModelKit::TerrainChunks(const HeightField& f, float waterLevel, int chunksPerSide) {
    int cells = f.resolution() - 1;
    int k = std::clamp(chunksPerSide, 1, std::max(1, cells));
    std::vector<MeshPtr> out;
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            int x0 = cells * i / k, x1 = cells * (i + 1) / k, z0 = cells * j / k, z1 = cells * (j + 1) / k;
            MeshPtr chunk = TerrainCells(f, waterLevel, x0, z0, x1, z1);
            if (x1 - x0 >= 4 && z1 - z0 >= 4) {
                chunk->lodMesh = FarTerrainCells(f, waterLevel, x0, z0, x1, z1);
                chunk->lodDistance = kTerrainLodDistance;
            }
            out.push_back(chunk);
        }
    return out;
}

GameObject* ModelKit::SpawnTerrain(Engine& eng, const std::string& name, const HeightField& field, float waterLevel,
                                   int chunksPerSide, Transform* parent) {
    GameObject* root = eng.CreateGameObject(name, parent);
    int i = 0;
    for (auto& chunk : TerrainChunks(field, waterLevel, chunksPerSide)) {
        auto* go = Spawn(eng, name + "Chunk" + std::to_string(i++), chunk, Vec3(0), nullptr, &root->transform());
        go->transform().SetLocalPosition(Vec3(0));
        go->GetComponent<MeshRenderer>()->castShadows = false;
    }
    return root;
}

MeshPtr ModelKit::Water(float size, int cells) {
    auto m = Plane(size, cells, Color::White());
    m->name = "Water";
    return m;
}

MeshPtr ModelKit::Tree(TreeKind kind, uint32_t variant) {
    variant %= 4;
    return Cached("tree" + std::to_string(int(kind)) + "_" + std::to_string(variant),
                  [&] {
                      MeshPtr m = MakeTree(kind, variant + 1);
                      m->lodMesh = MakeFarTree(kind, variant + 1);
                      m->lodDistance = kTreeLodDistance;
                      m->lodMesh->lodMesh = MakeFarTree(kind, variant + 1, true);
                      m->lodMesh->lodDistance = kTreeFarthestDistance;
                      return m;
                  });
}

MeshPtr ModelKit::Plant(PlantKind kind, uint32_t variant) {
    variant %= 4;
    return Cached("plant" + std::to_string(int(kind)) + "_" + std::to_string(variant),
                  [&] {
                      MeshPtr m = MakePlant(kind, variant + 1);
                      MeshPtr far = MakePlant(kind, variant + 1, 0.7f);
                      if (far->indices.size() * 4 < m->indices.size() * 3) {
                          m->lodMesh = far;
                          m->lodDistance = kPlantLodDistance;
                      }
                      return m;
                  });
}

MeshPtr ModelKit::Rock(uint32_t variant) {
    variant %= 4;
    return Cached("rock" + std::to_string(variant), [&] {
        MeshBuilder b;
        b.color = Shade(kRock, 0.85f + 0.1f * float(variant));
        float s = 0.6f + 0.35f * float(variant);
        b.Sphere({0, 0.35f * s, 0}, Vec3(1.0f, 0.65f, 0.85f) * s, 6, 4, 0.22f, variant + 11);
        return b.Build("Rock");
    });
}

MeshPtr ModelKit::Prop(PropKind kind) {
    return Cached("prop" + std::to_string(int(kind)), [&] { return MakeProp(kind); });
}

const std::vector<std::string>& ModelKit::AntlerNames() {
    static const std::vector<std::string> names = {"AntlersSpike", "AntlersClassic", "AntlersBranch", "AntlersCrown",
                                                   "AntlersCrystal"};
    return names;
}

MeshPtr ModelKit::Antlers(const std::string& name) {
    const auto& names = AntlerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return nullptr;
    int kind = int(it - names.begin());
    return Cached("antlers" + name, [&] { return MakeAntlers(kind); });
}

std::shared_ptr<Texture2D> ModelKit::SkinTexture(const SkinColors& c) {
    auto t = std::make_shared<Texture2D>(64, 4);
    t->filterMode = FilterMode::Point;
    t->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color& col = x < 16 ? c.coat : x < 32 ? c.belly : x < 48 ? c.antler : c.dark;
            t->SetPixel(x, y, col);
        }
    t->Apply();
    t->name = "Skin";
    return t;
}

std::vector<SkinColors> ModelKit::DeerSkins() {
    return {
        {{0.55f, 0.36f, 0.22f, 1}, {0.86f, 0.76f, 0.62f, 1}, {0.86f, 0.80f, 0.66f, 1}, {0.12f, 0.09f, 0.07f, 1}},
        {{0.70f, 0.30f, 0.12f, 1}, {0.92f, 0.74f, 0.55f, 1}, {0.80f, 0.62f, 0.42f, 1}, {0.15f, 0.08f, 0.05f, 1}},
        {{0.62f, 0.63f, 0.66f, 1}, {0.88f, 0.88f, 0.90f, 1}, {0.75f, 0.77f, 0.80f, 1}, {0.15f, 0.15f, 0.18f, 1}},
        {{0.93f, 0.93f, 0.95f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.85f, 0.80f, 0.72f, 1}, {0.20f, 0.18f, 0.20f, 1}},
        {{0.30f, 0.25f, 0.40f, 1}, {0.55f, 0.48f, 0.62f, 1}, {0.65f, 0.55f, 0.80f, 1}, {0.08f, 0.06f, 0.10f, 1}},
        {{0.85f, 0.65f, 0.22f, 1}, {0.97f, 0.88f, 0.60f, 1}, {1.00f, 0.85f, 0.30f, 1}, {0.30f, 0.20f, 0.05f, 1}},
        {{0.25f, 0.48f, 0.30f, 1}, {0.60f, 0.80f, 0.55f, 1}, {0.55f, 0.85f, 0.50f, 1}, {0.06f, 0.15f, 0.08f, 1}},
        {{0.12f, 0.15f, 0.32f, 1}, {0.45f, 0.55f, 0.85f, 1}, {0.90f, 0.92f, 1.00f, 1}, {0.95f, 0.95f, 0.70f, 1}},
    };
}

std::vector<TreeKind> ModelKit::AllTreeKinds() { return {TreeKind::Pine, TreeKind::Broadleaf, TreeKind::Birch, TreeKind::Dead}; }
std::vector<PlantKind> ModelKit::AllPlantKinds() {
    return {PlantKind::Bush, PlantKind::BerryBush, PlantKind::Mushroom, PlantKind::Flower,
            PlantKind::Fern, PlantKind::Clover,    PlantKind::GrassTuft, PlantKind::Reeds};
}
std::vector<PropKind> ModelKit::AllPropKinds() {
    std::vector<PropKind> out;
    for (int i = 0; i <= int(PropKind::HatBirdsNest); ++i) out.push_back(PropKind(i));
    return out;
}

std::string ModelKit::Name(PropKind k) {
    static const char* names[] = {"House", "Fence", "Table", "Bench", "Bed", "SaltLick", "SparringLog", "Trail",
                                  "Pond", "HerbGarden", "Spring", "HornTree", "Meadow", "Stream", "Stump", "Log",
                                  "FallenTree", "Cart", "Well", "Coin", "HealthPack", "QuestMarker", "Arrow", "Gate",
                                  "Footprint", "HatFlowerCrown", "HatLeafCap", "HatMushroomCap", "HatAcornHelmet",
                                  "HatBirdsNest"};
    int i = int(k);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "Prop";
}

GameObject* ModelKit::Spawn(Engine& eng, const std::string& name, MeshPtr mesh, const Vec3& position,
                            MaterialPtr material, Transform* parent) {
    GameObject* go = eng.CreateGameObject(name, parent);
    go->transform().SetPosition(position);
    go->AddComponent<MeshRenderer>(std::move(mesh), material ? std::move(material) : VertexLit());
    return go;
}

} // namespace engine
