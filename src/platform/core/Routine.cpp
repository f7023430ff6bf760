/*
 * Turns each awaited value into state on the promise: the frame the wait began in and a `ready`
 * test. Scene::RunRoutines polls that test and resumes the coroutine once it holds. `scene` must
 * be set before the first resume, since each overload that suspends reads the frame count through
 * it.
 */
#include "platform/core/Routine.h"

#include "platform/core/Scene.h"

namespace engine {

// Each wait records the frame it began in: the scheduler resumes nothing in that frame.
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    Scene* s = scene;
    const double until = s->time().time + w.seconds;
    suspendedFrame = s->time().frameCount;
    ready = [s, until] { return s->time().time >= until; };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    Scene* s = scene;
    const double until = s->time().unscaledTime + w.seconds;
    suspendedFrame = s->time().frameCount;
    ready = [s, until] { return s->time().unscaledTime >= until; };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    suspendedFrame = scene->time().frameCount;
    ready = nullptr;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    suspendedFrame = scene->time().frameCount;
    // An empty condition leaves `ready` empty, which resumes in the next frame's pass.
    ready = std::move(w.condition);
    return {};
}

Routine::promise_type::MaybeSuspend Routine::promise_type::await_transform(EveryFrameUntil w) {
    if (!w.step) return {true};
    suspendedFrame = scene->time().frameCount;
    ready = [time = &scene->time(), step = std::move(w.step)] { return step(*time); };
    return {false};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
    suspendedFrame = scene->time().frameCount;
    childDone = std::make_shared<bool>(false);
    // The promise holds the bare handle until Scene::ResumeRoutine moves it into an entry of its
    // own.
    pendingChild = child.Release();
    auto done = childDone;
    ready = [done] { return *done; };
    return {};
}

}  // namespace engine
