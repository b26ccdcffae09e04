#pragma once
// A height field: width × depth samples `spacing` metres apart, sample (x, z) at
// origin + (x·spacing, height, z·spacing) in the object's local space.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider : public Collider {
public:
    // heights[z * width + x]. Fewer than 2×2 samples, a size mismatch or a non-positive
    // spacing is logged and leaves the terrain without a shape; non-finite heights become 0.
    void SetHeights(int width, int depth, std::vector<float> heights, float spacing = 1, Vec3 origin = Vec3(0));

    int width() const { return width_; }
    int depth() const { return depth_; }
    float spacing() const { return spacing_; }
    Vec3 origin() const { return origin_; }
    const std::vector<float>& heights() const { return heights_; }
    // Height at local (x, z) by bilinear interpolation, clamped to the edges.
    float SampleHeight(float x, float z) const;

    ColliderShape Shape() const override;

private:
    int width_ = 0;
    int depth_ = 0;
    float spacing_ = 1;
    Vec3 origin_{0};
    std::vector<float> heights_;
    float minHeight_ = 0, maxHeight_ = 0;
    uint64_t revision_ = 0;
};

} // namespace engine
