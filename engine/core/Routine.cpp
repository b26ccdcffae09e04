/*
 * Turns co_await inside a routine into state the scheduler can act on. A timed or conditional wait
 * is stored in the promise of the routine that awaits it, while awaiting another routine passes
 * control straight to that child and back when it ends. The shared RoutineEntry ties the chain
 * together: its current handle names the innermost routine, whose wait is checked next.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A child that ends normally resumes its parent at once, in the same frame. After a failure the
// parent stays suspended and the entry is marked done, so nothing after its co_await runs.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    RoutineEntry* e = p.entry;
    if (p.continuation && e && !e->failed) {
        e->current = p.continuation;
        return p.continuation;
    }
    if (e) e->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parentHandle) noexcept {
    auto& cp = child.promise();
    cp.entry = parent->entry;
    cp.continuation = parentHandle;
    if (parent->entry) parent->entry->current = child;
    return child;
}

// Release() moves ownership of the frame into the awaiter, which destroys it when the co_await
// expression ends.
Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter(child.Release(), this);
}

void Routine::promise_type::unhandled_exception() {
    std::string where = entry ? Engine::Current().DescribeOwner(entry->owner) : std::string("(no owner)");
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error("Exception in routine of " + where + ": " + ex.what());
    } catch (...) {
        Log::Error("Unknown exception in routine of " + where);
    }
    if (entry) entry->failed = true;
}

namespace {
const TimeState& Clock() { return Engine::Current().TimeData(); }
// The frame stamp keeps a wait from ending in the frame it began, even one of zero seconds.
RoutineWait WaitOf(RoutineWait::Kind kind, int64_t until = 0, std::function<bool()> predicate = {}) {
    return RoutineWait{kind, until, Time::frameCount(), std::move(predicate)};
}
} // namespace

// The deadline is fixed when the wait begins: at 2 s, waiting 0.5 s stores 2,500,000,000 ticks.
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    return WaitAwaiter{this, WaitOf(RoutineWait::Kind::Scaled, Clock().timeTicks + TimeState::ToTicks(w.seconds))};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return WaitAwaiter{this, WaitOf(RoutineWait::Kind::Realtime, Clock().unscaledTimeTicks + TimeState::ToTicks(w.seconds))};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return WaitAwaiter{this, WaitOf(RoutineWait::Kind::Frame)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    return WaitAwaiter{this, WaitOf(RoutineWait::Kind::Until, 0, std::move(w.predicate))};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    return WaitAwaiter{this, WaitOf(RoutineWait::Kind::While, 0, std::move(w.predicate))};
}

} // namespace engine
