#pragma once
// Routines: timed behaviour written as C++20 coroutines that wait and then act.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);      // scaled time: frozen at time scale 0
//       co_await engine::WaitForSecondsRealtime(1);  // real time
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([this] { return ready; });
//       co_await OtherRoutine();                     // runs another routine to its end
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait, then is resumed after the frame's Update
// when its wait is over. It stops when its component is disabled or destroyed or its object
// is deactivated (and by StopRoutine/StopAllRoutines); starting one on a component in any of
// those states is refused with a warning. A component whose routines should run whenever it
// is enabled starts them in OnEnable. Coroutine lambdas must not capture
// by reference anything that dies before the routine; member functions are the usual form.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

struct RoutineWait {
    enum class Kind { None, Frame, Scaled, Realtime, Until, While } kind = Kind::None;
    int64_t until = 0;  // time ticks of the clock the wait reads
    long long frame = 0;
    std::function<bool()> predicate;
};

struct RoutineEntry;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        promise_type* promise;
        RoutineWait wait;
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept { promise->wait = std::move(wait); }
        void await_resume() noexcept {}
    };

    // Owns the awaited routine's frame for as long as the parent awaits it.
    struct ChildAwaiter {
        Handle child;
        promise_type* parent;
        ChildAwaiter(Handle c, promise_type* p) : child(c), parent(p) {}
        ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})), parent(o.parent) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parentHandle) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        RoutineEntry* entry = nullptr;
        Handle continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine; 0 = none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Component;

// One running routine chain: the routine that was started and whatever it is awaiting now.
struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine top;
    Routine::Handle current;
    bool done = false;
    bool stopped = false;
    bool failed = false;
    bool running = false;
};

} // namespace engine
