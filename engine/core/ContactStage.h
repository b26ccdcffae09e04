#pragma once
// What a physics world keeps for its contact events: the tracker, the way back from a
// contact id to the world's record of that collider ("slot"), and the exits still held for
// the next step. Shared by the 3D and 2D worlds; SlotT has `collider`, `body` (with its
// component in `body->body`) and `contact`.
//
// An id that left resolves to what its collider was when it left; a stale id (its tracker
// slot reused since) resolves to nothing, so a late event never reaches the wrong collider.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ContactDispatch.h"
#include "engine/core/ContactTracker.h"

namespace engine {

template <class SlotT, class ColliderT, class CollisionT, class Hooks>
class ContactStage {
public:
    using Event = ContactEvent<ColliderT, CollisionT>;

    ContactTracker& tracker() { return tracker_; }
    const ContactTracker& tracker() const { return tracker_; }

    void Join(SlotT& slot) {
        slot.contact = tracker_.Create();
        Grow(slot.contact.index);
        live_[slot.contact.index] = &slot;
    }

    // The slot is going away: its pairs end (held for the next step).
    void Leave(const SlotT& slot) {
        Grow(slot.contact.index);
        live_[slot.contact.index] = nullptr;
        left_[slot.contact.index] = {slot.contact, SideOf(slot)};
        tracker_.Destroy(slot.contact);
        leftSinceStep_[slot.collider].push_back(slot.contact);
    }

    ContactSide<ColliderT> Resolve(ContactId id) const {
        if (id.index >= live_.size()) return {};
        if (SlotT* s = live_[id.index]; s && s->contact == id) return SideOf(*s);
        if (left_[id.index].first == id) return left_[id.index].second;
        return {};
    }

    // Closes the step. `fill(event, pair)` completes a collision enter.
    template <class Fill>
    std::vector<Event> TakeStepEvents(Fill&& fill) {
        const ContactEvents& ev = tracker_.EndStep();
        if (!leftSinceStep_.empty()) leftSinceStep_.clear();
        std::vector<Event> out;
        AppendContactEvents(ev, out, [this](ContactId id) { return Resolve(id); }, fill);
        return out;
    }

    // The collider is being destroyed: exits held for the next step go out now, while the
    // side that stays can still be handed the collider.
    void DeliverHeldExits(const ColliderT& c) {
        auto held = leftSinceStep_.find(&c);
        if (held == leftSinceStep_.end()) return;
        ContactEvents ev;
        for (ContactId id : held->second) {
            auto ends = tracker_.TakeHeldEnds(id);
            ev.ends.insert(ev.ends.end(), ends.begin(), ends.end());
        }
        leftSinceStep_.erase(held);
        if (ev.ends.empty()) return;
        std::vector<Event> out;
        AppendContactEvents(ev, out, [this](ContactId id) { return Resolve(id); }, [](Event&, const ContactPair&) {});
        Deliver(out);
    }

    static void Deliver(const std::vector<Event>& events) { DeliverContactEvents<Hooks>(events); }

private:
    static ContactSide<ColliderT> SideOf(const SlotT& s) {
        ContactSide<ColliderT> side{s.collider, {}};
        if (s.body && &s.body->body->gameObject() != &s.collider->gameObject())
            side.bodyObject = &s.body->body->gameObject();
        return side;
    }
    void Grow(uint32_t index) {
        if (index < live_.size()) return;
        live_.resize(index + 1, nullptr);
        left_.resize(index + 1);
    }

    ContactTracker tracker_;
    std::vector<SlotT*> live_;
    std::vector<std::pair<ContactId, ContactSide<ColliderT>>> left_;
    // By collider, in the order they left: a world unloading destroys thousands at once.
    std::unordered_map<const ColliderT*, std::vector<ContactId>> leftSinceStep_;
};

} // namespace engine
