#pragma once

// Runs timed sequences (Routines): each started routine advances at once, up
// to its first wait, and then once per frame, in start order.

#include <cstdint>
#include <deque>
#include <vector>

#include "anim/Routine.h"

namespace residue {

class FrameClock;

// One running root routine and what it waits for.
struct RoutineEntry {
    std::coroutine_handle<> leaf;   // the innermost routine that is suspended
    Routine::Handle root;
    float waitSeconds = 0.0f;       // > 0 while waiting for a number of seconds
    float waitedSeconds = 0.0f;
    std::uint64_t lastAdvancedFrame = 0;
    std::uint32_t generation = 0;
    bool running = false;
    bool stopRequested = false;
};

// Refers to one started routine; stays safe to use after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    // The routine never advances again; its frames are released at the next advance.
    void Stop();

private:
    friend class Scheduler;
    RoutineHandle(RoutineEntry* entry, std::uint32_t generation) : entry_(entry), generation_(generation) {}
    RoutineEntry* entry_ = nullptr;
    std::uint32_t generation_ = 0;
};

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine: it advances now, within the current frame.
    RoutineHandle Start(Routine routine);
    // Advances every running routine once; called once per frame.
    void Advance();

    // Number of routines started and not yet ended or stopped.
    int RunningCount() const;
    float DeltaTime() const;

    // Used by the awaiters in Routine.h.
    void WaitNextFrame(RoutineEntry& entry, std::coroutine_handle<> leaf);
    void WaitSeconds(RoutineEntry& entry, std::coroutine_handle<> leaf, float seconds);
    void RootFinished(RoutineEntry& entry);

private:
    RoutineEntry& AcquireEntry();
    void Resume(RoutineEntry& entry);
    void Release(RoutineEntry& entry);
    void Compact();

    const FrameClock& clock_;
    std::deque<RoutineEntry> pool_;          // stable addresses
    std::vector<RoutineEntry*> free_;
    std::vector<RoutineEntry*> running_;     // in start order
    bool advancing_ = false;
};

}  // namespace residue
