/*
 * Stores a validated grid of heights and answers two things from it: interpolated heights and the
 * shape handed to the simulation. SetHeights either accepts a whole grid or leaves zero
 * dimensions, which SampleHeight and Shape test before they use the samples. The revision goes out
 * with the shape, so two grids of equal size still give different shapes.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void TerrainCollider::SetHeights(int width, int depth, std::vector<float> heights, float spacing, Vec3 origin) {
    // Raised before validation, so a rejected call changes the revision too.
    ++revision_;
    SettingsChanged();
    std::string who = "TerrainCollider on '" + gameObject().name() + "'";
    // Widening to size_t before multiplying keeps a large grid from overflowing int.
    if (width < 2 || depth < 2 || size_t(width) * size_t(depth) != heights.size()) {
        Log::Warning(who + ": " + std::to_string(width) + "x" + std::to_string(depth) + " samples need as many heights, got " +
                     std::to_string(heights.size()) + " (at least 2x2); the terrain has no shape");
        width_ = depth_ = 0;
        heights_.clear();
        return;
    }
    if (!std::isfinite(spacing) || spacing <= 0) {
        Log::Warning(who + ": spacing must be positive; the terrain has no shape");
        width_ = depth_ = 0;
        heights_.clear();
        return;
    }
    size_t bad = 0;
    for (float& h : heights)
        if (!std::isfinite(h)) {
            h = 0;
            ++bad;
        }
    if (bad) Log::Warning(who + ": " + std::to_string(bad) + " non-finite heights set to 0");
    width_ = width;
    depth_ = depth;
    heights_ = std::move(heights);
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    minHeight_ = *lo;
    // A flat field still gets some thickness: heights all 0 give a range of 0 to 0.0001.
    maxHeight_ = std::max(*hi, *lo + 1e-4f);
    spacing_ = spacing;
    origin_ = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) ? origin : Vec3(0);
}

float TerrainCollider::SampleHeight(float x, float z) const {
    if (width_ < 2 || depth_ < 2) return origin_.y;
    float fx = std::clamp((x - origin_.x) / spacing_, 0.0f, float(width_ - 1));
    float fz = std::clamp((z - origin_.z) / spacing_, 0.0f, float(depth_ - 1));
    // The far edge belongs to the last cell: with width 5, fx = 4 gives x0 = 3 and tx = 1, so
    // column 5 is never read.
    int x0 = std::min(int(fx), width_ - 2), z0 = std::min(int(fz), depth_ - 2);
    float tx = fx - float(x0), tz = fz - float(z0);
    auto h = [&](int xi, int zi) { return heights_[size_t(zi) * size_t(width_) + size_t(xi)]; };
    float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
    float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
    return origin_.y + a + (b - a) * tz;
}

ColliderShape TerrainCollider::Shape() const {
    if (width_ < 2) return {ColliderShape::Kind::None, Vec3(0), Vec3(0), revision_};
    // The simulation centres a height field on its bounding box.
    Vec3 center = origin_ + Vec3(float(width_ - 1) * spacing_ * 0.5f, (minHeight_ + maxHeight_) * 0.5f,
                                 float(depth_ - 1) * spacing_ * 0.5f);
    // With width 5 and spacing 2 the centre lies 4 along x from the origin.
    return {ColliderShape::Kind::Terrain, center, Vec3(float(width_), float(depth_), spacing_), revision_};
}

} // namespace engine
