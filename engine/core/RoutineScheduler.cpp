/*
 * Keeps one heap entry for each started routine and drives it from one wait to the next. Start
 * runs the routine immediately, and Tick later resumes whichever routine in the chain is innermost
 * once its wait is over. Stopping, finishing and failing only set flags on the entry; Cleanup,
 * which ends every Tick, frees what they mark.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The routine must hold a valid handle, since its promise is used unchecked. The entry is linked
// and listed before the first resume, so the routine can find its owner and may start others: the
// list can then reallocate, but e still points to the same heap entry.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++nextId_;
    entry->owner = owner;
    entry->current = routine.handle();
    routine.handle().promise().entry = entry.get();
    entry->top = std::move(routine);
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    RoutineHandle handle{e->id};
    // Runs at once up to its first wait.
    e->running = true;
    e->current.resume();
    e->running = false;
    return handle;
}

// A routine that stops itself runs on to its next wait and is not resumed after it. A handle of 0
// matches nothing, as ids begin at 1.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : routines_)
        if (e->id == handle.id) e->stopped = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner) e->stopped = true;
}

void RoutineScheduler::StopAll(const std::unordered_set<Component*>& owners) {
    for (auto& e : routines_)
        if (owners.count(e->owner)) e->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : routines_)
        if (e->id == handle.id) return !e->done && !e->stopped && !e->failed;
    return false;
}

namespace {
// The frame test comes first, so a predicate is not called in the frame its wait began. With an
// empty predicate, Until never ends and While ends on the next frame.
bool WaitOver(RoutineWait& w, const TimeState& t) {
    using K = RoutineWait::Kind;
    switch (w.kind) {
    case K::None: return true;
    case K::Frame: return t.frameCount > w.frame;
    case K::Scaled: return t.frameCount > w.frame && t.timeTicks >= w.until;
    case K::Realtime: return t.frameCount > w.frame && t.unscaledTimeTicks >= w.until;
    case K::Until: return t.frameCount > w.frame && w.predicate && w.predicate();
    case K::While: return t.frameCount > w.frame && !(w.predicate && w.predicate());
    }
    return true;
}
} // namespace

void RoutineScheduler::Tick(const TimeState& time) {
    // Routines started during the pass wait for the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->done || e->stopped || e->failed || e->running) continue;
        auto& promise = e->current.promise();
        bool ready = false;
        try {
            ready = WaitOver(promise.wait, time);
        } catch (const std::exception& ex) {
            Log::Error("Exception in wait condition of routine of " + engine_.DescribeOwner(e->owner) + ": " + ex.what());
            e->failed = true;
        }
        if (!ready) continue;
        // Cleared before resuming, because the routine may store its next wait in this same
        // promise.
        promise.wait = {};
        e->running = true;
        e->current.resume();
        e->running = false;
    }
    Cleanup();
}

// Destroying an entry destroys the top frame, and with it the awaiters that own any child frames.
void RoutineScheduler::Cleanup() {
    // Frames of finished or stopped routines are destroyed here, never while they run.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        return !e->running && (e->done || e->stopped || e->failed);
    });
}

} // namespace engine
