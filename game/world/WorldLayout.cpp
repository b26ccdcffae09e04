#include "game/world/WorldLayout.h"

#include <algorithm>
#include <cmath>

namespace Fernwick::Game {

using engine::Vec2;
using engine::Vec3;

namespace {
uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed) {
    uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float Smooth(float t) { return t * t * (3 - 2 * t); }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}
float PolylineDistance(Vec2 p, const std::vector<Vec2>& line) {
    float best = 1e9f;
    for (size_t i = 1; i < line.size(); ++i) best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
    return best;
}

// A small deterministic generator for placements (not the game's random source: the world's
// shape must not depend on how the game has used randomness before it was built).
struct Lcg {
    uint32_t s;
    uint32_t Next() { return s = s * 1664525u + 1013904223u; }
    float Unit() { return float(Next() >> 8) / float(1u << 24); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};
} // namespace

WorldLayout::WorldLayout(uint32_t seed) : seed_(seed) {
    // Two streams run from the hills down into the lake; one from the forest to the lake.
    streams_ = {{{-40, 300}, {-10, 250}, {30, 210}, {70, 180}, {100, 160}},
                {{300, 60}, {250, 90}, {210, 110}, {180, 130}},
                {{170, -60}, {150, 0}, {140, 60}, {125, 90}}};
    // Paths join the start clearing to the village, the forest and the lake shore.
    paths_ = {{{0, 0}, {-50, -40}, {-110, -100}, {-170, -150}},
              {{0, 0}, {60, -50}, {110, -100}, {160, -140}},
              {{0, 0}, {30, 50}, {60, 80}, {75, 95}},
              {{-170, -150}, {-200, -30}, {-180, 100}, {-100, 180}}};
    // Metres kept between the deer's start, the house and the givers.
    constexpr float kHomeFromStart = 9;
    constexpr float kGiverFromStart = 8;
    constexpr float kFromHome = 15;
    constexpr float kBetweenGivers = 45;
    home_ = DryLandNear({-20, 18}, 5, {{0, 0, kHomeFromStart}});
    const Vec2 wishes[] = {{12, 8}, {-150, -130}, {140, -120}, {60, 70}, {-190, 90}, {-60, -200}, {200, 30}, {-40, 120}};
    std::vector<Vec3> keepClear{{0, 0, kGiverFromStart}, {home_.x, home_.z, kFromHome}};
    for (Vec2 w : wishes) {
        givers_.push_back(DryLandNear(w, 5, keepClear));
        keepClear.push_back({givers_.back().x, givers_.back().z, kBetweenGivers});
    }
}

bool WorldLayout::StandsWell(float x, float z, float radius) const {
    // Clear of the water by a margin and no rise steeper than about 24 degrees around.
    constexpr float kDryMargin = 1.0f;
    constexpr float kSteepest = 0.45f;  // metres of rise per metre
    constexpr int kDirections = 16;
    if (std::max(std::abs(x), std::abs(z)) > kHalf - 30) return false;
    float inner[kDirections];
    const float h0 = HeightAt(x, z);
    if (h0 < kWaterLevel + kDryMargin) return false;
    std::fill(std::begin(inner), std::end(inner), h0);
    for (float r = 1; r <= radius; r += 1)
        for (int k = 0; k < kDirections; ++k) {
            const float a = float(k) / kDirections * 2 * engine::math::kPi;
            const float h = HeightAt(x + std::cos(a) * r, z + std::sin(a) * r);
            if (h < kWaterLevel + kDryMargin || std::abs(h - inner[k]) > kSteepest) return false;
            inner[k] = h;
        }
    return true;
}

Vec3 WorldLayout::DryLandNear(Vec2 wish, float radius, const std::vector<Vec3>& keepClear) const {
    auto fits = [&](float x, float z) {
        for (const Vec3& p : keepClear)
            if (std::hypot(x - p.x, z - p.y) < p.z) return false;
        return StandsWell(x, z, radius);
    };
    if (fits(wish.x, wish.y)) return OnGround(wish.x, wish.y);
    for (float r = 3; r <= 150; r += 3) {
        const int around = std::max(12, int(r * 0.8f));
        for (int k = 0; k < around; ++k) {
            const float a = float(k) / float(around) * 2 * engine::math::kPi;
            const float x = wish.x + std::cos(a) * r, z = wish.y + std::sin(a) * r;
            if (fits(x, z)) return OnGround(x, z);
        }
    }
    // No seed has come here yet; the plan's own spot at least stands on the ground.
    return OnGround(wish.x, wish.y);
}

float WorldLayout::Noise(float x, float z) const {
    float fx = std::floor(x), fz = std::floor(z);
    int ix = int(fx), iz = int(fz);
    float tx = Smooth(x - fx), tz = Smooth(z - fz);
    auto v = [&](int a, int b) { return float(Hash(uint32_t(a), uint32_t(b), seed_) & 0xffff) / 65535.0f; };
    float a = v(ix, iz) + (v(ix + 1, iz) - v(ix, iz)) * tx;
    float b = v(ix, iz + 1) + (v(ix + 1, iz + 1) - v(ix, iz + 1)) * tx;
    return a + (b - a) * tz;
}

float WorldLayout::RawHeight(float x, float z) const {
    // Rolling hills, higher toward the world's edges so it feels enclosed.
    float h = 0;
    float amp = 14, freq = 1.0f / 110.0f;
    for (int o = 0; o < 4; ++o) {
        h += (Noise(x * freq + 17.0f * float(o), z * freq - 9.0f * float(o)) - 0.5f) * 2 * amp;
        amp *= 0.45f;
        freq *= 2.1f;
    }
    float edge = std::max(std::abs(x), std::abs(z)) / kHalf;
    h += 22.0f * Smooth(std::clamp((edge - 0.75f) / 0.25f, 0.0f, 1.0f));
    h += 4.0f;
    // A hollow below the water level fills to a marsh the deer wades through, never a pool it
    // must swim: the start clearing sits in one on the shipped world, and deep hollows left it
    // an island ringed by tens of metres of swimming. Only the lake and the stream beds, cut
    // below, are deep. The floor eases in so the shore has no step.
    if (h < kWaterLevel) h = kWaterLevel - kMarshDepth * (1.0f - std::exp((h - kWaterLevel) / kMarshDepth));
    return h;
}

float WorldLayout::HeightAt(float x, float z) const {
    float h = RawHeight(x, z);
    // Lake basin: a bowl below the water level with sloping shores.
    Vec3 lc = LakeCenter();
    float d = std::hypot(x - lc.x, z - lc.z);
    float r = LakeRadius();
    if (d < r + 40) {
        float t = std::clamp((d - r * 0.2f) / (r + 40 - r * 0.2f), 0.0f, 1.0f);
        float bed = kWaterLevel - 4.5f;
        h = bed + (h - bed) * Smooth(t);
    }
    // Stream beds cut down to a little below the water level.
    float sd = StreamDistance(x, z);
    if (sd < 14) {
        float t = Smooth(std::clamp(sd / 14.0f, 0.0f, 1.0f));
        float bed = kWaterLevel - (sd < 4 ? 1.4f : 0.8f);
        h = std::min(h, bed + (h - bed) * t);
    }
    // Paths and the village are levelled a little.
    float pd = PathDistance(x, z);
    if (pd < 5) h = 0.85f * h + 0.15f * std::max(h, kWaterLevel + 0.8f);
    Vec3 vc = VillageCenter();
    float vd = std::hypot(x - vc.x, z - vc.z);
    if (vd < 60) {
        float level = std::max(RawHeight(vc.x, vc.z), kWaterLevel + 2.0f);
        h = level + (h - level) * Smooth(std::clamp((vd - 35) / 25.0f, 0.0f, 1.0f));
    }
    // The start clearing.
    float cd = std::hypot(x, z);
    if (cd < 30) {
        float level = std::max(RawHeight(0, 0), kWaterLevel + 2.0f);
        h = level + (h - level) * Smooth(std::clamp((cd - 15) / 15.0f, 0.0f, 1.0f));
    }
    return h;
}

float WorldLayout::WaterDepthAt(float x, float z) const { return std::max(0.0f, kWaterLevel - HeightAt(x, z)); }

bool WorldLayout::InLake(float x, float z, float margin) const {
    Vec3 lc = LakeCenter();
    return std::hypot(x - lc.x, z - lc.z) < LakeRadius() + margin;
}

float WorldLayout::StreamDistance(float x, float z) const {
    float best = 1e9f;
    for (auto& s : streams_) best = std::min(best, PolylineDistance({x, z}, s));
    return best;
}

float WorldLayout::PathDistance(float x, float z) const {
    float best = 1e9f;
    for (auto& p : paths_) best = std::min(best, PolylineDistance({x, z}, p));
    return best;
}

Vec3 WorldLayout::PlayerStart() const { return OnGround(0, 0); }

std::vector<WorldPlacement> WorldLayout::Scatter(int treeCount) const {
    std::vector<WorldPlacement> out;
    Lcg rng{seed_ * 2654435761u + 1};
    Vec3 vc = VillageCenter(), fc = ForestCenter();
    auto blocked = [&](float x, float z, float clearance) {
        if (std::abs(x) > kHalf - 8 || std::abs(z) > kHalf - 8) return true;
        if (InLake(x, z, 6) || StreamDistance(x, z) < 6 + clearance || PathDistance(x, z) < 4 + clearance) return true;
        if (std::hypot(x, z) < 28) return true;  // start clearing
        if (std::hypot(x - vc.x, z - vc.z) < 45) return true;
        for (auto& q : givers_)
            if (std::hypot(x - q.x, z - q.z) < 8) return true;
        if (std::hypot(x - home_.x, z - home_.z) < 10) return true;
        return WaterDepthAt(x, z) > 0;
    };
    // Village houses in a ring with a well in the middle.
    for (int i = 0; i < 7; ++i) {
        float a = float(i) / 7.0f * 2 * engine::math::kPi;
        float x = vc.x + std::cos(a) * 26, z = vc.z + std::sin(a) * 26;
        out.push_back({"house", OnGround(x, z), -a * engine::math::kRad2Deg - 90, 1, uint32_t(i)});
    }
    out.push_back({"well", OnGround(vc.x, vc.z), 0, 1, 0});
    out.push_back({"cart", OnGround(vc.x + 10, vc.z - 6), 30, 1, 0});
    // Trees: denser in the deep forest.
    int placed = 0;
    for (int attempt = 0; attempt < treeCount * 6 && placed < treeCount; ++attempt) {
        float x = rng.Range(-kHalf, kHalf), z = rng.Range(-kHalf, kHalf);
        float forest = std::exp(-std::hypot(x - fc.x, z - fc.z) / 140.0f);
        if (rng.Unit() > 0.35f + 0.65f * forest) continue;
        if (blocked(x, z, 1)) continue;
        float r = rng.Unit();
        std::string kind = forest > 0.4f ? (r < 0.7f ? "pine" : "broadleaf") : (r < 0.35f ? "pine" : r < 0.75f ? "broadleaf" : "birch");
        out.push_back({kind, OnGround(x, z), rng.Range(0, 360), rng.Range(0.8f, 1.35f), rng.Next() % 3});
        ++placed;
    }
    for (int i = 0; i < treeCount / 8; ++i) {
        float x = rng.Range(-kHalf, kHalf), z = rng.Range(-kHalf, kHalf);
        if (blocked(x, z, 0)) continue;
        out.push_back({rng.Unit() < 0.5f ? "rock" : "bush", OnGround(x, z), rng.Range(0, 360), rng.Range(0.7f, 1.6f),
                       rng.Next() % 3});
    }
    return out;
}

} // namespace Fernwick::Game
