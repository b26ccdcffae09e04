/*
 * Touching pairs live in a hash map keyed by slot indices and trigger flag, and each carries the
 * number of the step it was last reported in. Report adds or refreshes a pair, EndStep ends those
 * whose number is stale and publishes the arrays, and Destroy ends an id's pairs early into
 * heldEnds_. Slot indices pass from retired_ to free_ only in EndStep.
 */
#include "engine/core/ContactTracker.h"

#include <algorithm>
#include <tuple>

namespace engine {

ContactId ContactTracker::Create() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    // Reuse bumps the generation, so an id from the slot's previous life fails IsLive. A wrap from
    // 4294967295 to 0 moves on to 1, because 0 must not name a live id.
    if (++s.generation == 0) s.generation = 1;
    s.order = nextOrder_++;
    s.live = true;
    s.pairs = 0;
    return {index, s.generation};
}

bool ContactTracker::IsLive(ContactId id) const {
    return id.index < slots_.size() && slots_[id.index].live && slots_[id.index].generation == id.generation;
}

void ContactTracker::Destroy(ContactId id) {
    if (!IsLive(id)) return;
    Slot& s = slots_[id.index];
    if (s.pairs > 0) {
        std::vector<ContactPair> ended;
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            const ContactPair& p = it->second.pair;
            if (p.a == id || p.b == id) {
                ended.push_back(p);
                Forget(p);
                it = pairs_.erase(it);
            } else {
                ++it;
            }
        }
        // Sorting still works after Forget: it reads only the slots' creation order, which stays
        // in place until Create reuses the slot.
        SortPairs(ended);
        heldEnds_.insert(heldEnds_.end(), ended.begin(), ended.end());
    }
    s.live = false;
    retired_.push_back(id.index);
}

bool ContactTracker::Report(ContactId a, ContactId b, bool trigger, uint32_t tag) {
    if (a == b || !IsLive(a) || !IsLive(b)) return false;
    // The older id becomes a, so reports of (a, b) and (b, a) build the same key and count as one
    // pair.
    if (slots_[b.index].order < slots_[a.index].order) std::swap(a, b);
    auto [it, added] = pairs_.try_emplace(Key(a.index, b.index, trigger));
    Active& act = it->second;
    if (added) {
        act.pair = {a, b, trigger, tag};
        act.seen = step_;
        ++slots_[a.index].pairs;
        ++slots_[b.index].pairs;
        begins_.push_back(act.pair);
        return true;
    }
    if (act.seen != step_) {
        act.seen = step_;
        stays_.push_back(act.pair);
    }
    return false;
}

const ContactEvents& ContactTracker::EndStep() {
    std::vector<ContactPair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen == step_) {
            ++it;
            continue;
        }
        ended.push_back(it->second.pair);
        Forget(it->second.pair);
        it = pairs_.erase(it);
    }
    SortPairs(ended);
    SortPairs(begins_);
    // The swaps recycle the vectors' storage. The returned reference points at events_, so its
    // contents change at the next EndStep.
    events_.begins.swap(begins_);
    events_.stays.swap(stays_);
    begins_.clear();
    stays_.clear();
    events_.ends.swap(heldEnds_);
    heldEnds_.clear();
    events_.ends.insert(events_.ends.end(), ended.begin(), ended.end());
    // The ends naming retired ids are out: their slots may serve new ids from now on.
    free_.insert(free_.end(), retired_.begin(), retired_.end());
    retired_.clear();
    ++step_;
    return events_;
}

std::vector<ContactPair> ContactTracker::TakeHeldEnds(ContactId id) {
    std::vector<ContactPair> out;
    std::erase_if(heldEnds_, [&](const ContactPair& p) {
        if (!(p.a == id) && !(p.b == id)) return false;
        out.push_back(p);
        return true;
    });
    return out;
}

bool ContactTracker::Before(const ContactPair& x, const ContactPair& y) const {
    return std::tuple(slots_[x.a.index].order, slots_[x.b.index].order, x.trigger) <
           std::tuple(slots_[y.a.index].order, slots_[y.b.index].order, y.trigger);
}

void ContactTracker::SortPairs(std::vector<ContactPair>& v) const {
    std::sort(v.begin(), v.end(), [this](const ContactPair& x, const ContactPair& y) { return Before(x, y); });
}

void ContactTracker::Forget(const ContactPair& p) {
    --slots_[p.a.index].pairs;
    --slots_[p.b.index].pairs;
}

} // namespace engine
