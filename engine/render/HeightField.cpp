/*
 * Fills a square grid with seeded noise and answers height and normal queries on it. Generate
 * writes each sample through Set, HeightAt blends the four samples around a point, and NormalAt
 * works from differences of HeightAt. Samples are stored row by row, at z * resolution + x. A
 * default-constructed field holds no samples and reads as height 0.
 */
#include "engine/render/HeightField.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Unsigned arithmetic wraps, so negative grid coordinates hash as well as positive ones. The low
// 24 bits fit a float exactly and give 0 to 1, both ends included.
float Hash(int x, int z, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xffffff) / float(0xffffff);
}
float Smooth(float t) { return t * t * (3 - 2 * t); }
// floor rather than a plain cast keeps cells right below zero: -0.5 lies in cell -1 with fraction
// 0.5.
float ValueNoise(float x, float z, uint32_t seed) {
    int xi = int(std::floor(x)), zi = int(std::floor(z));
    float fx = Smooth(x - float(xi)), fz = Smooth(z - float(zi));
    float a = Hash(xi, zi, seed), b = Hash(xi + 1, zi, seed), c = Hash(xi, zi + 1, seed), d = Hash(xi + 1, zi + 1, seed);
    return math::Lerp(math::Lerp(a, b, fx), math::Lerp(c, d, fx), fz);
}
} // namespace

// heights_ is sized from resolution_, which works because resolution_ is declared before it. Two
// samples per side is the least that makes a cell.
HeightField::HeightField(int resolution, float size, Vec3 origin)
    : resolution_(std::max(2, resolution)), size_(std::max(1.0f, size)), origin_(origin),
      heights_(size_t(resolution_) * resolution_, 0.0f) {}

HeightField HeightField::Generate(const HeightFieldSettings& s) {
    HeightField f(s.resolution, s.size, Vec3(-s.size * 0.5f, 0, -s.size * 0.5f));
    float cell = f.cellSize();
    for (int z = 0; z < f.resolution_; ++z)
        for (int x = 0; x < f.resolution_; ++x) {
            float wx = float(x) * cell, wz = float(z) * cell;
            float h = 0, amp = 1, freq = 1.0f / std::max(1.0f, s.featureSize), total = 0;
            // Four octaves with weights 1, 0.45, 0.2025 and about 0.09; dividing by their sum
            // brings the result back to 0..1.
            for (int o = 0; o < 4; ++o) {
                h += ValueNoise(wx * freq, wz * freq, s.seed + uint32_t(o) * 101u) * amp;
                total += amp;
                amp *= 0.45f;
                freq *= 2.1f;
            }
            h = h / total;  // 0..1
            // Puts low noise below zero: a height of 28 gives a range of -9.8 to 18.2.
            h = (h - 0.35f) * s.height;
            if (s.clearingRadius > 0) {
                float dx = wx + f.origin_.x, dz = wz + f.origin_.z;
                float d = std::sqrt(dx * dx + dz * dz);
                // 0 inside the clearing, 1 from twice its radius outwards; with radius 25, a
                // distance of 37.5 gives 0.5. The clearing itself lies at height 1.
                float k = std::clamp((d - s.clearingRadius) / s.clearingRadius, 0.0f, 1.0f);
                h = math::Lerp(1.0f, h, Smooth(k));
            }
            f.Set(x, z, h);
        }
    return f;
}

float HeightField::Sample(int x, int z) const {
    if (heights_.empty()) return 0;
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[size_t(z) * resolution_ + x];
}

void HeightField::Set(int x, int z, float h) {
    if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return;
    heights_[size_t(z) * resolution_ + x] = h;
}

float HeightField::HeightAt(float wx, float wz) const {
    if (heights_.empty()) return 0;
    float c = cellSize();
    float gx = std::clamp((wx - origin_.x) / c, 0.0f, float(resolution_ - 1));
    float gz = std::clamp((wz - origin_.z) / c, 0.0f, float(resolution_ - 1));
    // Stopping one short of the last sample keeps x0 + 1 in the grid. With 129 samples, gx = 128
    // gives x0 = 127 and fx = 1.
    int x0 = std::min(int(gx), resolution_ - 2), z0 = std::min(int(gz), resolution_ - 2);
    float fx = gx - float(x0), fz = gz - float(z0);
    return math::Lerp(math::Lerp(Sample(x0, z0), Sample(x0 + 1, z0), fx),
                      math::Lerp(Sample(x0, z0 + 1), Sample(x0 + 1, z0 + 1), fx), fz);
}

Vec3 HeightField::NormalAt(float x, float z) const {
    float e = cellSize();
    float hx = HeightAt(x + e, z) - HeightAt(x - e, z);
    float hz = HeightAt(x, z + e) - HeightAt(x, z - e);
    // The differences span two cells, hence 2 * e as the upward part.
    return glm::normalize(Vec3(-hx, 2 * e, -hz));
}

} // namespace engine
