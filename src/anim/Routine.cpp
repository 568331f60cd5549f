/*
 * Passes control between coroutines and the scheduler entry that drives them. Awaiting a child
 * makes it the entry's leaf and runs it at once; when it ends, control goes back to the parent in
 * the same advance. The waits record on the entry what to resume and when, while the queries read
 * the scheduler and let the coroutine run on.
 */
#include "anim/Routine.h"

#include <exception>

#include "anim/Scheduler.h"

namespace residue {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) {
        // An awaited routine ended: its parent continues within this same advance.
        promise.entry->leaf = promise.continuation;
        // Returning the handle transfers control without nesting a resume call, so long chains of
        // awaits do not deepen the stack.
        return promise.continuation;
    }
    if (promise.scheduler && promise.entry) promise.scheduler->RootFinished(*promise.entry);
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
    // Sequences drive the user interface; an exception escaping one is a bug
    // that must not leave the scene half-animated in silence.
    std::terminate();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& parentPromise = parent.promise();
    auto& childPromise = child.promise();
    childPromise.scheduler = parentPromise.scheduler;
    childPromise.entry = parentPromise.entry;
    childPromise.continuation = parent;
    // A wait inside the child must resume the child, not the root.
    if (parentPromise.entry) parentPromise.entry->leaf = child;
    return child;
}

void NextFrame::await_suspend(Routine::Handle waiting) noexcept {
    auto& promise = waiting.promise();
    scheduler = promise.scheduler;
    scheduler->WaitNextFrame(*promise.entry, waiting);
}

float NextFrame::await_resume() const noexcept { return scheduler ? scheduler->DeltaTime() : 0.0f; }

void Seconds::await_suspend(Routine::Handle waiting) noexcept {
    auto& promise = waiting.promise();
    promise.scheduler->WaitSeconds(*promise.entry, waiting, seconds);
}

bool ThisScheduler::await_suspend(Routine::Handle running) noexcept {
    scheduler = running.promise().scheduler;
    // Suspending is only a way to reach the promise; false resumes the coroutine immediately.
    return false;
}

bool FrameTime::await_suspend(Routine::Handle running) noexcept {
    const Scheduler* scheduler = running.promise().scheduler;
    deltaTime = scheduler ? scheduler->DeltaTime() : 0.0f;
    return false;
}

}  // namespace residue
