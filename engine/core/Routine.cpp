#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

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

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    RoutineWait rw;
    rw.kind = RoutineWait::Kind::Scaled;
    rw.until = double(Time::time()) + double(w.seconds);
    rw.frame = Time::frameCount();
    return WaitAwaiter{this, std::move(rw)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    RoutineWait rw;
    rw.kind = RoutineWait::Kind::Realtime;
    rw.until = double(Time::unscaledTime()) + double(w.seconds);
    rw.frame = Time::frameCount();
    return WaitAwaiter{this, std::move(rw)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    RoutineWait rw;
    rw.kind = RoutineWait::Kind::Frame;
    rw.frame = Time::frameCount();
    return WaitAwaiter{this, std::move(rw)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    RoutineWait rw;
    rw.kind = RoutineWait::Kind::Until;
    rw.frame = Time::frameCount();
    rw.predicate = std::move(w.predicate);
    return WaitAwaiter{this, std::move(rw)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    RoutineWait rw;
    rw.kind = RoutineWait::Kind::While;
    rw.frame = Time::frameCount();
    rw.predicate = std::move(w.predicate);
    return WaitAwaiter{this, std::move(rw)};
}

} // namespace engine
