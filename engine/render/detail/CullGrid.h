#pragma once
// Renderers whose boxes stay put, filed by the columns of ground (x, z) their boxes cover, so
// that a cull looks only at the columns a camera can see. Each column keeps the box around
// its members' whole boxes: a box the frustum test lets through always lies in some column
// the same test lets through.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/Camera.h"

namespace engine {
class Renderer;
}

namespace engine::detail {

class CullGrid {
public:
    static constexpr float kCell = 32.0f;
    // A box over more columns than this stays out (the flat list handles it as well).
    static constexpr int kMaxColumns = 16;

    // Files r under its box; false (and nothing filed) when the box is too big or not finite.
    bool Insert(Renderer* r, const Bounds& b);
    // Takes r out; no-op when it is not filed.
    void Erase(Renderer* r);
    bool Contains(const Renderer* r) const;
    size_t size() const { return count_; }
    // Bumped whenever a renderer is filed or taken out.
    uint64_t version() const { return version_; }
    // Every filed renderer, in no particular order (callers may Erase the one given).
    template <class F> void ForEach(F&& f) {
        for (size_t i = entries_.size(); i-- > 0;)
            if (entries_[i].renderer) f(entries_[i].renderer);
    }
    // Calls visit(r, box it was filed under) once for each filed renderer whose box passes
    // the frustum and lies within maxDistSq of eye (looking only in columns that do too).
    template <class F> void Query(const Frustum& frustum, const Vec3& eye, float maxDistSq, F&& visit);

private:
    struct Entry {
        Renderer* renderer = nullptr;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // columns covered, inclusive
        uint32_t stamp = 0;
    };
    // Each column holds its members' boxes itself: most members fail the box tests, and
    // those are rejected without touching the renderer.
    struct Member {
        uint32_t index;
        Bounds box;
    };
    struct Column {
        std::vector<Member> members;
        Vec3 lo{0}, hi{0};  // joint box of the members (not shrunk when one leaves)
    };
    static int ColumnOf(float v);
    Column* At(int x, int z) { return &columns_[size_t(z - z0_) * size_t(width_) + size_t(x - x0_)]; }
    void Grow(int x0, int z0, int x1, int z1);
    void File(uint32_t index, const Bounds& b);

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<Column> columns_;
    std::vector<Bounds> filed_;  // per entry, the box it was filed under
    int x0_ = 0, z0_ = 0, width_ = 0, depth_ = 0;
    size_t count_ = 0;
    uint32_t stamp_ = 0;
    uint64_t version_ = 0;
};

template <class F> void CullGrid::Query(const Frustum& frustum, const Vec3& eye, float maxDistSq, F&& visit) {
    if (count_ == 0 || width_ == 0) return;
    if (++stamp_ == 0) {
        for (auto& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    float reach = maxDistSq > 0 && std::isfinite(maxDistSq) ? std::sqrt(maxDistSq) : 0.0f;
    int qx0 = x0_, qz0 = z0_, qx1 = x0_ + width_ - 1, qz1 = z0_ + depth_ - 1;
    if (std::isfinite(maxDistSq)) {
        qx0 = std::max(qx0, ColumnOf(eye.x - reach) - 1);
        qz0 = std::max(qz0, ColumnOf(eye.z - reach) - 1);
        qx1 = std::min(qx1, ColumnOf(eye.x + reach) + 1);
        qz1 = std::min(qz1, ColumnOf(eye.z + reach) + 1);
    }
    for (int z = qz0; z <= qz1; ++z)
        for (int x = qx0; x <= qx1; ++x) {
            Column& c = *At(x, z);
            if (c.members.empty()) continue;
            Vec3 closest = glm::clamp(eye, c.lo, c.hi);
            if (math::SqrMagnitude(closest - eye) > maxDistSq) continue;
            if (!frustum.Intersects((c.lo + c.hi) * 0.5f, (c.hi - c.lo) * 0.5f)) continue;
            for (const Member& m : c.members) {
                Vec3 near = glm::clamp(eye, m.box.min(), m.box.max());
                if (math::SqrMagnitude(near - eye) > maxDistSq) continue;
                if (!frustum.Intersects(m.box.center, m.box.extents)) continue;
                Entry& e = entries_[m.index];
                if (e.stamp == stamp_) continue;
                e.stamp = stamp_;
                visit(e.renderer, m.box);
            }
        }
}

} // namespace engine::detail
