#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

// What a suspended routine waits for. Every wait names its clock.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition, Child };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
    RoutineId child = 0;
};

// A resumable routine: a C++20 coroutine that co_awaits the waits below.
class Routine {
  public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Awaiting a routine runs it as a child: the parent goes on when the child has finished.
struct ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline ChildAwaiter operator co_await(Routine&& child) {
    return ChildAwaiter{std::move(child)};
}

// The waits.
inline WaitAwaiter nextFrame() {
    return {Wait{Wait::Kind::NextFrame}};
}
inline WaitAwaiter endOfFrame() {
    return {Wait{Wait::Kind::EndOfFrame}};
}
// Scaled game time: stops while the time scale is 0.
inline WaitAwaiter gameSeconds(double s) {
    return {Wait{Wait::Kind::GameSeconds, s}};
}
// Real time on the engine's wall clock: goes on at time scale 0.
inline WaitAwaiter realSeconds(double s) {
    return {Wait{Wait::Kind::RealSeconds, s}};
}
// Checked once per frame from the next frame on.
inline WaitAwaiter until(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Condition, 0.0, std::move(condition)}};
}
// Anything shared that reports isDone(): a web request, a scene load.
template <class Op>
WaitAwaiter done(std::shared_ptr<Op> op) {
    return until([op] { return op->isDone(); });
}

}  // namespace engine
