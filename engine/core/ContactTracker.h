#pragma once
// Turns the touching pairs a physics step found into begin / stay / end arrays keyed by ids.
// Both physics worlds (3D and 2D) feed one of these; delivering the arrays to components is
// a separate stage after the step (ContactDispatch.h), so tests can read the arrays directly.
//
// Ids are slot + generation. Destroying an id ends its pairs at once, but those ends are held
// back and come out with the next step's ends (double-buffered), and the id's slot is not
// reused before then: an end event always names an id the owner can still tell apart.
//
// Order is fixed, so a run is repeatable: within a step, pairs sort by the creation order of
// their ids (the earlier id is always `a`); held-back ends come first, in destroy order.
// Cost: a reported pair is one hash lookup; closing a step walks the live pairs once.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

struct ContactId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live id
    bool operator==(const ContactId&) const = default;
};

struct ContactPair {
    ContactId a, b;
    bool trigger = false;
    uint32_t tag = 0;  // the caller's note from the step the pair began in (e.g. its manifold)
};

struct ContactEvents {
    std::vector<ContactPair> begins;
    std::vector<ContactPair> stays;  // in report order, not sorted: it can be long
    std::vector<ContactPair> ends;
};

class ContactTracker {
public:
    ContactId Create();
    // Ends the id's pairs (held back for the next step's ends) and retires it.
    void Destroy(ContactId id);
    // True from Create until Destroy.
    bool IsLive(ContactId id) const;

    // During a step: a pair touching now. Reporting it twice in one step is harmless; a pair
    // with itself, or with a dead id, is ignored. Returns true when the pair begins now.
    bool Report(ContactId a, ContactId b, bool trigger, uint32_t tag = 0);
    // Closes the step: the events between the previous close and this one.
    const ContactEvents& EndStep();
    const ContactEvents& events() const { return events_; }

    // Takes out the held-back ends that involve an id destroyed earlier, so they can be
    // delivered now rather than after the next step.
    std::vector<ContactPair> TakeHeldEnds(ContactId id);

    int ActivePairCount() const { return int(pairs_.size()); }

private:
    struct Slot {
        uint32_t generation = 0;
        uint64_t order = 0;  // creation order
        bool live = false;
        int pairs = 0;  // live pairs it is part of
    };
    struct Active {
        ContactPair pair;
        uint64_t seen = 0;  // step it was last reported in
    };

    static uint64_t Key(uint32_t a, uint32_t b, bool trigger) {
        return (uint64_t(a) << 33) | (uint64_t(b) << 1) | (trigger ? 1u : 0u);
    }
    bool Before(const ContactPair& x, const ContactPair& y) const;
    void SortPairs(std::vector<ContactPair>& v) const;
    void Forget(const ContactPair& p);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;     // reusable now
    std::vector<uint32_t> retired_;  // reusable after the next step
    std::unordered_map<uint64_t, Active> pairs_;
    std::vector<ContactPair> heldEnds_;
    std::vector<ContactPair> begins_, stays_;  // of the step being reported
    ContactEvents events_;                     // of the last closed step
    uint64_t nextOrder_ = 1;
    uint64_t step_ = 1;
};

} // namespace engine
