#pragma once

// A timed sequence: a C++20 coroutine run by the Scheduler.
//
//   co_await NextFrame{};        continue in the next frame
//   co_await Seconds{0.5f};      continue in the first frame at which 0.5 s of frame time have passed
//   co_await SomeRoutine(...);   start it now and continue in the very frame in which it ends
//   float dt = co_await FrameTime{};   this frame's time, without waiting
//
// A routine does nothing until it is started on a scheduler or awaited by a
// running routine; from then on it advances once at once and then once per frame.

#include <coroutine>
#include <cstdint>
#include <utility>

namespace residue {

class Scheduler;
struct RoutineEntry;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    // Awaiting a routine starts it within the awaiting routine's advance.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    friend class Scheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Continue in the next frame.
// co_await returns the time of the frame in which it continues.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    float await_resume() const noexcept;
    Scheduler* scheduler = nullptr;
};

// Continue in the first frame at which this many seconds of frame time have passed.
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
    float seconds;
};

// The scheduler that runs the awaiting routine, without waiting (null outside one).
struct ThisScheduler {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle running) noexcept;
    Scheduler* await_resume() const noexcept { return scheduler; }
    Scheduler* scheduler = nullptr;
};

// The current frame's time since the previous frame, without waiting.
struct FrameTime {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle running) noexcept;
    float await_resume() const noexcept { return deltaTime; }
    float deltaTime = 0.0f;
};

}  // namespace residue
