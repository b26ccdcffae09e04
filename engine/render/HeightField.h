#pragma once
// A square grid of ground heights (metres) over [origin.x, origin.x + size] × [origin.z, ...].
// Generated from seeded value noise so a seed gives the same land everywhere.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct HeightFieldSettings {
    int resolution = 129;      // samples per side (cells + 1)
    float size = 400;          // metres per side
    float height = 28;         // largest hill height
    float featureSize = 120;   // metres across a typical hill
    uint32_t seed = 1;
    // Flattened disc around the centre (home clearing, spawn), metres; 0 = none.
    float clearingRadius = 25;
};

class HeightField {
public:
    HeightField() = default;
    HeightField(int resolution, float size, Vec3 origin = Vec3(0));
    static HeightField Generate(const HeightFieldSettings& s);

    int resolution() const { return resolution_; }
    float size() const { return size_; }
    Vec3 origin() const { return origin_; }
    float cellSize() const { return resolution_ > 1 ? size_ / float(resolution_ - 1) : size_; }
    float Sample(int x, int z) const;
    void Set(int x, int z, float h);
    // Bilinear height at a world point (clamped to the edges).
    float HeightAt(float x, float z) const;
    Vec3 NormalAt(float x, float z) const;
    const std::vector<float>& heights() const { return heights_; }

private:
    int resolution_ = 0;
    float size_ = 0;
    Vec3 origin_{0};
    std::vector<float> heights_;
};

} // namespace engine
