/*
 * Checks how ContactTracker turns raw touch reports into begin, stay and end events. Ids come from
 * Create(), pairs are reported during a step, and EndStep() compares them with the step before.
 * The tests cover repeated and reversed reports, trigger against solid pairs, and destroyed ids,
 * whose ends are held back until the next step or until someone takes them. Order matters
 * throughout: events must come out by creation order, whatever order the reports had.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ContactTracker.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Pairs written as "a-b" (or "a~b" for a trigger pair) with each id's position in `ids`.
std::vector<std::string> Names(const std::vector<ContactPair>& pairs, const std::vector<ContactId>& ids) {
    auto nameOf = [&](ContactId id) {
        // Ids are written as their position in the list, so expected values read as "0-1". One
        // that isn't in the list shows as "?".
        auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? std::string("?") : std::to_string(it - ids.begin());
    };
    std::vector<std::string> out;
    for (const ContactPair& p : pairs) out.push_back(nameOf(p.a) + (p.trigger ? "~" : "-") + nameOf(p.b));
    return out;
}

using Strings = std::vector<std::string>;

// Creates its ids in a row, so a position in `ids` is also the creation order.
struct Fixture {
    ContactTracker tracker;
    std::vector<ContactId> ids;
    explicit Fixture(int n) {
        for (int i = 0; i < n; ++i) ids.push_back(tracker.Create());
    }
    // Does one whole step: reports the given pairs, then closes it. The events come back by value,
    // so a later step doesn't change what the caller holds.
    ContactEvents Step(std::initializer_list<std::pair<int, int>> touching, bool trigger = false) {
        for (auto [a, b] : touching) tracker.Report(ids[size_t(a)], ids[size_t(b)], trigger);
        return tracker.EndStep();
    }
    Strings Begins(const ContactEvents& e) const { return Names(e.begins, ids); }
    Strings Stays(const ContactEvents& e) const { return Names(e.stays, ids); }
    Strings Ends(const ContactEvents& e) const { return Names(e.ends, ids); }
};

} // namespace

TEST(ContactTracker, APairBeginsStaysAndEndsOnceEach) {
    Fixture f(3);
    auto e = f.Step({{0, 1}});
    EXPECT_EQ(f.Begins(e), Strings{"0-1"});
    EXPECT_TRUE(e.stays.empty() && e.ends.empty());
    e = f.Step({{1, 0}, {0, 1}});  // either order, twice: the same pair
    EXPECT_TRUE(e.begins.empty());
    // Both reports fold into a single stay, written with the earlier id first.
    EXPECT_EQ(f.Stays(e), Strings{"0-1"});
    // A pair ends simply by not being reported for a step.
    e = f.Step({});
    EXPECT_EQ(f.Ends(e), Strings{"0-1"});
    e = f.Step({});
    EXPECT_TRUE(e.begins.empty() && e.stays.empty() && e.ends.empty());
    EXPECT_EQ(f.tracker.ActivePairCount(), 0);
}

TEST(ContactTracker, ATriggerPairAndASolidPairOfTheSameIdsAreTrackedApart) {
    Fixture f(2);
    f.Step({{0, 1}}, false);
    f.tracker.Report(f.ids[0], f.ids[1], true);
    auto e = f.tracker.EndStep();
    // Only the trigger pair was reported in the second step, so it begins while the solid pair of
    // the same ids ends.
    EXPECT_EQ(f.Begins(e), Strings{"0~1"});
    EXPECT_EQ(f.Ends(e), Strings{"0-1"});
}

TEST(ContactTracker, SelfPairsAndDeadIdsAreIgnored) {
    Fixture f(2);
    ContactId dead = f.ids[1];
    f.tracker.Destroy(dead);
    EXPECT_FALSE(f.tracker.Report(f.ids[0], f.ids[0], false));
    EXPECT_FALSE(f.tracker.Report(f.ids[0], dead, false));
    // A default ContactId belongs to nothing and is treated like a dead one.
    EXPECT_FALSE(f.tracker.Report(f.ids[0], ContactId{}, false));
    EXPECT_TRUE(f.tracker.EndStep().begins.empty());
}

TEST(ContactTracker, ADestroyedIdEndsItsPairsInTheNextStepBeforeThatStepsOwnEnds) {
    Fixture f(4);
    f.Step({{0, 1}, {2, 3}, {1, 2}});
    f.tracker.Destroy(f.ids[2]);
    EXPECT_FALSE(f.tracker.IsLive(f.ids[2]));
    // Destroying id 2 takes 1-2 and 2-3 out of the active pairs at once, though their ends are
    // still to be handed out. Only 0-1 is left.
    EXPECT_EQ(f.tracker.ActivePairCount(), 1);
    auto e = f.Step({});  // 0-1 ends by itself in this step
    // The held ends come first, in order among themselves, and then the pair that ended in this
    // step. Sorting the whole list would have put 0-1 in front.
    EXPECT_EQ(f.Ends(e), (Strings{"1-2", "2-3", "0-1"}));
}

TEST(ContactTracker, ADestroyedIdsSlotServesNoNewIdBeforeItsEndsAreOut) {
    ContactTracker t;
    ContactId a = t.Create(), b = t.Create();
    t.Report(a, b, true);
    t.EndStep();
    t.Destroy(b);
    // Created while b's end is still held. Reusing the slot now would mix up the old and the new
    // id in the coming events.
    ContactId early = t.Create();
    EXPECT_NE(early.index, b.index);  // b's ends are still to come
    const ContactEvents& e = t.EndStep();
    ASSERT_EQ(e.ends.size(), 1u);
    EXPECT_EQ(e.ends[0].b, b);
    // EndStep() has handed out b's end, so the slot may be used again, this time under a new
    // generation.
    ContactId later = t.Create();
    EXPECT_EQ(later.index, b.index);
    EXPECT_NE(later, b);  // a new generation: the old id stays dead
    EXPECT_FALSE(t.IsLive(b));
    EXPECT_TRUE(t.IsLive(later));
}

TEST(ContactTracker, HeldEndsCanBeTakenOutForOneId) {
    Fixture f(3);
    f.Step({{0, 1}, {1, 2}});
    f.tracker.Destroy(f.ids[0]);
    f.tracker.Destroy(f.ids[2]);
    // Takes out only what id 0 left behind. The pair 1-2, held because of id 2, must still come
    // with the next step, and 0-1 must not come twice.
    EXPECT_EQ(Names(f.tracker.TakeHeldEnds(f.ids[0]), f.ids), Strings{"0-1"});
    EXPECT_EQ(f.Ends(f.Step({})), Strings{"1-2"});
}

TEST(ContactTracker, ManyPairsComeOutInCreationOrderWhateverTheReportOrder) {
    // Fixed seeds make a failure repeatable, and the messages name the seed.
    for (uint64_t seed : {1u, 7u, 2024u}) {
        RandomSource rng(seed);
        ContactTracker t;
        std::vector<ContactId> ids;
        for (int i = 0; i < 600; ++i) ids.push_back(t.Create());
        // 599 pairs in a chain, reported shuffled and sometimes twice or backwards.
        std::vector<int> order;
        for (int i = 0; i + 1 < 600; ++i) order.push_back(i);
        // Shuffles by swapping each place with one at or before it. This relies on Range() leaving
        // out its upper end: at the start i + 1 equals order.size(), which is no valid index.
        for (size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[size_t(rng.Range(0, int(i) + 1))]);
        for (int i : order) {
            // About half of the pairs are reported backwards and a fifth of them twice. Neither
            // may show in the events.
            if (rng.Value() < 0.5f) t.Report(ids[size_t(i + 1)], ids[size_t(i)], false);
            else t.Report(ids[size_t(i)], ids[size_t(i + 1)], false);
            if (rng.Value() < 0.2f) t.Report(ids[size_t(i)], ids[size_t(i + 1)], false);
        }
        const ContactEvents& first = t.EndStep();
        ASSERT_EQ(first.begins.size(), 599u) << "seed " << seed;
        for (size_t i = 0; i < first.begins.size(); ++i) {
            // Pair i must join ids i and i + 1, which checks the order of the list and the order
            // inside each pair.
            EXPECT_EQ(first.begins[i].a, ids[i]) << "seed " << seed;
            EXPECT_EQ(first.begins[i].b, ids[i + 1]) << "seed " << seed;
        }
        // Keep every third pair: the others end, in order, and the kept ones stay.
        for (int i : order)
            if (i % 3 == 0) t.Report(ids[size_t(i)], ids[size_t(i + 1)], false);
        const ContactEvents& second = t.EndStep();
        // The multiples of 3 from 0 to 597 make 200 pairs, and the other 399 of the 599 end.
        EXPECT_EQ(second.stays.size(), 200u) << "seed " << seed;
        ASSERT_EQ(second.ends.size(), 399u) << "seed " << seed;
        // Comparing the first id is enough, since in a chain each id comes first in one pair at
        // most. No id was destroyed, so index order is creation order.
        EXPECT_TRUE(std::is_sorted(second.ends.begin(), second.ends.end(),
                                   [&](const ContactPair& x, const ContactPair& y) { return x.a.index < y.a.index; }))
            << "seed " << seed;
        EXPECT_EQ(t.ActivePairCount(), 200) << "seed " << seed;
    }
}

TEST(ContactTracker, ABeginKeepsTheTagOfTheReportThatStartedIt) {
    Fixture f(2);
    // Report() returns true only when it starts a pair. The repeat gives false, and its tag 9 is
    // dropped in favour of the 5.
    EXPECT_TRUE(f.tracker.Report(f.ids[0], f.ids[1], false, 5));
    EXPECT_FALSE(f.tracker.Report(f.ids[0], f.ids[1], false, 9));
    auto e = f.tracker.EndStep();
    ASSERT_EQ(e.begins.size(), 1u);
    EXPECT_EQ(e.begins[0].tag, 5u);
}
