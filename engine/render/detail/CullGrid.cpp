/*
 * Keeps an index of boxes over a grid of ground columns that widens as boxes arrive. Insert gives
 * each renderer a slot, remembered in the renderer itself as gridSlot_, and File copies its box
 * into every column it covers; Erase takes it out again and frees the slot for reuse. A slot
 * indexes entries_ and filed_ alike, so the two must stay the same length.
 */
#include "engine/render/detail/CullGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine::detail {

// floor, not a plain cast, so -1 falls in column -1 instead of sharing column 0 with +1.
int CullGrid::ColumnOf(float v) { return int(std::floor(v / kCell)); }

bool CullGrid::Contains(const Renderer* r) const { return r->gridSlot_ >= 0; }

bool CullGrid::Insert(Renderer* r, const Bounds& b) {
    // Already filed counts as success, and the old box stays: a changed box needs Erase first.
    if (r->gridSlot_ >= 0) return true;
    Vec3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(lo[i]) || !std::isfinite(hi[i]) || std::abs(lo[i]) > 1e7f || std::abs(hi[i]) > 1e7f)
            return false;
    int x0 = ColumnOf(lo.x), x1 = ColumnOf(hi.x), z0 = ColumnOf(lo.z), z1 = ColumnOf(hi.z);
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxColumns) return false;
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(entries_.size());
        entries_.emplace_back();
        filed_.emplace_back();
    }
    entries_[index] = {r, x0, z0, x1, z1, 0};
    filed_[index] = b;
    r->gridSlot_ = int(index);
    ++count_;
    ++version_;
    // Grow files each live entry again, this one included, so File must not run as well or its
    // members would be doubled.
    if (width_ == 0 || x0 < x0_ || z0 < z0_ || x1 >= x0_ + width_ || z1 >= z0_ + depth_) Grow(x0, z0, x1, z1);
    else File(index, b);
    return true;
}

void CullGrid::File(uint32_t index, const Bounds& b) {
    const Entry& e = entries_[index];
    // A little slack so the joint box never loses to rounding against the member's own box.
    Vec3 slack = Vec3(0.05f) + (glm::abs(b.center) + b.extents) * 1e-5f;
    Vec3 lo = b.min() - slack, hi = b.max() + slack;
    for (int z = e.z0; z <= e.z1; ++z)
        for (int x = e.x0; x <= e.x1; ++x) {
            Column& c = *At(x, z);
            // An emptied column starts its box afresh here, since Erase leaves the old one.
            if (c.members.empty()) {
                c.lo = lo;
                c.hi = hi;
            } else {
                c.lo = glm::min(c.lo, lo);
                c.hi = glm::max(c.hi, hi);
            }
            c.members.push_back({index, b});
        }
}

void CullGrid::Grow(int x0, int z0, int x1, int z1) {
    // Some room beyond what is asked: a world filled piece by piece grows a few times, not each time.
    constexpr int kRoom = 4;
    if (width_ > 0) {
        x0 = std::min(x0, x0_);
        z0 = std::min(z0, z0_);
        x1 = std::max(x1, x0_ + width_ - 1);
        z1 = std::max(z1, z0_ + depth_ - 1);
    }
    x0_ = x0 - kRoom;
    z0_ = z0 - kRoom;
    // Columns 0 to 1 give x0_ = -4 and width_ = 2 + 8 = 10.
    width_ = x1 - x0 + 1 + 2 * kRoom;
    depth_ = z1 - z0 + 1 + 2 * kRoom;
    columns_.assign(size_t(width_) * size_t(depth_), Column{});
    for (uint32_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].renderer) File(i, filed_[i]);
}

void CullGrid::Erase(Renderer* r) {
    if (r->gridSlot_ < 0) return;
    uint32_t index = uint32_t(r->gridSlot_);
    Entry& e = entries_[index];
    for (int z = e.z0; z <= e.z1; ++z)
        for (int x = e.x0; x <= e.x1; ++x) {
            auto& m = At(x, z)->members;
            // Order within a column means nothing, so the last member fills the gap.
            auto it = std::find_if(m.begin(), m.end(), [index](const Member& k) { return k.index == index; });
            if (it == m.end()) continue;
            *it = m.back();
            m.pop_back();
        }
    e = Entry{};
    free_.push_back(index);
    r->gridSlot_ = -1;
    --count_;
    ++version_;
}

} // namespace engine::detail
