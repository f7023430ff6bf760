#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Scene;

// Things a routine can wait for.
struct WaitForSeconds { float seconds; };          // scaled game time
struct WaitForSecondsRealtime { float seconds; };  // real time
struct NextFrame {};                                // resumes in the next frame's routine pass
struct WaitUntil { std::function<bool()> condition; };
struct Time;
// Calls `step` with the scene's time in the routine pass of every frame after this one,
// and resumes in the pass in which it returns true (tweens are made of it). An empty
// `step` does not wait.
struct EveryFrameUntil { std::function<bool(const Time&)> step; };

// A routine is a C++20 coroutine started by a component (Component::StartRoutine) and
// resumed on the main thread in the frame's routine pass, after Update. It stops when
// its component's object is deactivated or destroyed. `co_await` a WaitForSeconds,
// WaitForSecondsRealtime, NextFrame, WaitUntil, EveryFrameUntil, or another Routine (which then runs as a
// child owned by the same component; the parent resumes after it finishes).
class Routine {
public:
    struct promise_type {
        Scene* scene = nullptr;
        std::function<bool()> ready;  // empty: resume at the next pass
        int64_t suspendedFrame = -1;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine child);
        struct MaybeSuspend {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        MaybeSuspend await_transform(EveryFrameUntil w);
        // The child routine of `co_await child` is started by the scheduler.
        std::coroutine_handle<promise_type> pendingChild;
        std::shared_ptr<bool> childDone;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine for StopRoutine; 0 means none.
using RoutineId = uint64_t;

}  // namespace engine
