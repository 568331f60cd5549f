#pragma once

// Runs timed sequences (Routines): each started routine advances at once, up
// to its first wait, and then once per frame, in start order.
//
// The order within a frame is fixed: the routines advance in the order in
// which they were started, so of two routines that write in the same frame
// the one started later writes last; a routine started from within another's
// advance runs up to its first wait right there, before the starter goes on.
//
// One visual property of one object (an object's scale, an image's colour...)
// is changed by one step at a time: a step claims the property when it
// begins, and a step whose claim was taken over by a later one ends at its
// next advance without writing again. So a finished or overtaken step never
// writes after a later step began on the same property, however the frames
// are cut.

#include <cstdint>
#include <deque>
#include <vector>

#include "anim/Routine.h"
#include "platform/FrameApp.h"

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
    bool idleAnimation = false;     // moves for its looks alone (see StartIdleAnimation)
};

// A visual property of one object: its target (object, image, label or
// outline) and which of its properties.
struct PropertyKey {
    const void* target = nullptr;
    int property = 0;
    friend bool operator==(PropertyKey, PropertyKey) = default;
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
    // Starts a routine that runs for its looks alone and never ends by
    // itself (the background's drift): while idle animations are held, it is
    // not advanced and asks for no frames.
    RoutineHandle StartIdleAnimation(Routine routine);
    // Holds idle animations still, or lets them go on. They skip the frame in
    // which they are let go, whose frame time spans the hold, so that they
    // go on from where they stood instead of leaping.
    void HoldIdleAnimations(bool hold);
    bool idleAnimationsHeld() const { return idleHeld_; }

    // Counts `seconds` into every wait for seconds, without advancing anything:
    // time that passed while nothing moved.
    void PassTime(double seconds);

    // What the running routines need of the frames to come: every frame while
    // one waits for the next frame, else the time left of the shortest wait
    // for seconds. Idle animations ask for nothing while held or with reduced
    // motion, under which they stand still.
    FrameDemand Demand() const;
    // Advances every running routine once; called once per frame.
    void Advance();

    // Number of routines started and not yet ended or stopped.
    int RunningCount() const;
    float DeltaTime() const;

    // Makes a new claim on `key`, taking it over from any earlier one; returns its number.
    std::uint64_t Claim(PropertyKey key);
    // Whether claim `id` on `key` is still the property's latest.
    bool Holds(PropertyKey key, std::uint64_t id) const;
    // Gives the claim up, when it is still the latest.
    void Unclaim(PropertyKey key, std::uint64_t id);

    // The learner's "reduce motion" setting, which the visual steps read at
    // their first advance (Transitions.h says what each does with it).
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool reducedMotion() const { return reducedMotion_; }

    // Used by the awaiters in Routine.h.
    void WaitNextFrame(RoutineEntry& entry, std::coroutine_handle<> leaf);
    void WaitSeconds(RoutineEntry& entry, std::coroutine_handle<> leaf, float seconds);
    void RootFinished(RoutineEntry& entry);

private:
    RoutineHandle Launch(Routine routine, bool idleAnimation);
    RoutineEntry& AcquireEntry();
    void Resume(RoutineEntry& entry);
    void Release(RoutineEntry& entry);
    void Compact();

    const FrameClock& clock_;
    std::deque<RoutineEntry> pool_;          // stable addresses
    std::vector<RoutineEntry*> free_;
    std::vector<RoutineEntry*> running_;     // in start order
    bool advancing_ = false;
    struct PropertyClaim {
        PropertyKey key;
        std::uint64_t id;
    };
    std::vector<PropertyClaim> claims_;  // one per property being changed; few at a time
    std::uint64_t lastClaim_ = 0;
    bool reducedMotion_ = false;
    bool idleHeld_ = false;
    std::uint64_t idleReleasedAtFrame_ = 0;
    bool idleReleased_ = false;
};

// A step's claim on the property it changes, given up when the step ends.
class ClaimedProperty {
public:
    ClaimedProperty(Scheduler* scheduler, PropertyKey key)
        : scheduler_(scheduler), key_(key), id_(scheduler ? scheduler->Claim(key) : 0) {}
    ~ClaimedProperty() {
        if (scheduler_) scheduler_->Unclaim(key_, id_);
    }
    ClaimedProperty(const ClaimedProperty&) = delete;
    ClaimedProperty& operator=(const ClaimedProperty&) = delete;
    // False once a later step has claimed the property.
    bool held() const { return !scheduler_ || scheduler_->Holds(key_, id_); }

private:
    Scheduler* scheduler_;
    PropertyKey key_;
    std::uint64_t id_;
};

}  // namespace residue
