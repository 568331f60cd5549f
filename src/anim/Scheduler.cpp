/*
 * Keeps started coroutines in start order and resumes the leaf of each one when its wait is over.
 * Ending or stopping a routine only clears its running flag; the next Advance destroys its frames
 * and recycles its entry before it resumes anything. Property claims are kept in a separate list,
 * in which a newer number replaces the older one.
 */
#include "anim/Scheduler.h"

#include <algorithm>

#include "platform/Services.h"

namespace residue {

namespace {
// Frame times are sums of floats; a wait of 0.5 s at 1/30 s per frame must end
// at the fifteenth frame even when the sum lands a hair below 0.5.
constexpr float kWaitTolerance = 1e-5f;
}  // namespace

bool RoutineHandle::IsRunning() const {
    // A recycled entry has a higher generation, so an old handle reads as ended instead of
    // reporting on the entry's next routine.
    return entry_ && entry_->generation == generation_ && entry_->running;
}

// A routine that stops itself still runs on to its next wait, since its frame is not destroyed
// here.
void RoutineHandle::Stop() {
    if (!IsRunning()) return;
    entry_->running = false;
    entry_->stopRequested = true;
}

Scheduler::Scheduler(const FrameClock& clock) : clock_(clock) {
    running_.reserve(256);
    free_.reserve(256);
    claims_.reserve(256);
}

std::uint64_t Scheduler::Claim(PropertyKey key) {
    const std::uint64_t id = ++lastClaim_;
    for (PropertyClaim& claim : claims_) {
        if (claim.key == key) {
            claim.id = id;
            return id;
        }
    }
    claims_.push_back({key, id});
    return id;
}

bool Scheduler::Holds(PropertyKey key, std::uint64_t id) const {
    for (const PropertyClaim& claim : claims_)
        if (claim.key == key) return claim.id == id;
    return false;
}

void Scheduler::Unclaim(PropertyKey key, std::uint64_t id) {
    for (std::size_t i = 0; i < claims_.size(); ++i) {
        if (claims_[i].key != key) continue;
        // A step that was overtaken holds an older number and must leave the newer claim alone.
        // Order in the list has no meaning, so the last claim fills the gap.
        if (claims_[i].id == id) {
            claims_[i] = claims_.back();
            claims_.pop_back();
        }
        return;
    }
}

Scheduler::~Scheduler() {
    for (RoutineEntry* entry : running_) {
        // Destroying a root also destroys the children its frame owns. Their locals may still call
        // Unclaim, which works because the members outlive this body.
        if (entry->root) entry->root.destroy();
        entry->root = {};
    }
}

float Scheduler::DeltaTime() const { return clock_.DeltaTime(); }

int Scheduler::RunningCount() const {
    int count = 0;
    for (const RoutineEntry* entry : running_) count += entry->running ? 1 : 0;
    return count;
}

RoutineEntry& Scheduler::AcquireEntry() {
    RoutineEntry* entry;
    if (!free_.empty()) {
        entry = free_.back();
        free_.pop_back();
    } else {
        entry = &pool_.emplace_back();
    }
    // The generation must survive the reset below, or handles to the entry's earlier routine would
    // match again.
    const std::uint32_t generation = entry->generation + 1;
    *entry = RoutineEntry{};
    entry->generation = generation;
    return *entry;
}

RoutineHandle Scheduler::Start(Routine routine) { return Launch(std::move(routine), false); }

RoutineHandle Scheduler::StartIdleAnimation(Routine routine) { return Launch(std::move(routine), true); }

RoutineHandle Scheduler::Launch(Routine routine, bool idleAnimation) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    RoutineEntry& entry = AcquireEntry();
    entry.idleAnimation = idleAnimation;
    entry.root = root;
    entry.leaf = root;
    entry.running = true;
    // Marks this frame as used, so an Advance later in the same frame does not move the routine
    // twice.
    entry.lastAdvancedFrame = clock_.FrameCount();
    root.promise().scheduler = this;
    root.promise().entry = &entry;
    running_.push_back(&entry);
    // Made before the first advance, in which the routine may already end; the entry stays valid
    // because it is released only in Compact.
    const RoutineHandle handle(&entry, entry.generation);
    if (!(idleAnimation && idleHeld_)) Resume(entry);
    return handle;
}

void Scheduler::HoldIdleAnimations(bool hold) {
    if (hold == idleHeld_) return;
    idleHeld_ = hold;
    // The flag tells a real release from the initial frame number 0, which would otherwise make
    // idle animations skip frame 0.
    idleReleased_ = !hold;
    idleReleasedAtFrame_ = clock_.FrameCount();
}

void Scheduler::PassTime(double seconds) {
    // Written this way round, the test also turns away NaN.
    if (!(seconds > 0.0)) return;
    for (RoutineEntry* entry : running_)
        if (entry->running && entry->waitSeconds > 0.0f && !(entry->idleAnimation && idleHeld_))
            entry->waitedSeconds += static_cast<float>(seconds);
}

FrameDemand Scheduler::Demand() const {
    FrameDemand demand{false};
    for (const RoutineEntry* entry : running_) {
        // Idle animations stand still while held, and with reduced motion.
        if (!entry->running || (entry->idleAnimation && (idleHeld_ || reducedMotion_))) continue;
        if (entry->waitSeconds <= 0.0f) return {};  // the next frame
        // With 0.2 s counted of a 0.5 s wait, 0.3 s are left. PassTime can count past the end,
        // hence the floor at zero.
        const double left = static_cast<double>(entry->waitSeconds) - entry->waitedSeconds;
        demand.secondsToNextStep = std::min(demand.secondsToNextStep, std::max(left, 0.0));
    }
    return demand;
}

void Scheduler::Resume(RoutineEntry& entry) { entry.leaf.resume(); }

void Scheduler::WaitNextFrame(RoutineEntry& entry, std::coroutine_handle<> leaf) {
    entry.leaf = leaf;
    entry.waitSeconds = 0.0f;
}

void Scheduler::WaitSeconds(RoutineEntry& entry, std::coroutine_handle<> leaf, float seconds) {
    entry.leaf = leaf;
    // Zero, negative and NaN waits become a wait for the next frame.
    entry.waitSeconds = seconds > 0.0f ? seconds : 0.0f;
    entry.waitedSeconds = 0.0f;
}

void Scheduler::RootFinished(RoutineEntry& entry) { entry.running = false; }

void Scheduler::Release(RoutineEntry& entry) {
    if (entry.root) entry.root.destroy();
    entry.root = {};
    entry.leaf = {};
    entry.running = false;
    free_.push_back(&entry);
}

void Scheduler::Compact() {
    std::size_t kept = 0;
    for (RoutineEntry* entry : running_) {
        if (entry->running) {
            // Kept entries move forward without changing order, which preserves the order of
            // writes within a frame.
            running_[kept++] = entry;
        } else {
            Release(*entry);
        }
    }
    running_.resize(kept);
}

void Scheduler::Advance() {
    // Frames of routines that ended or were stopped are released here, when
    // none of them is executing.
    Compact();
    const std::uint64_t frame = clock_.FrameCount();
    const float deltaTime = clock_.DeltaTime();
    // Routines started during this loop were advanced when they started;
    // they are past the end of this count.
    const std::size_t count = running_.size();
    // Goes by index because a resumed routine may start others, and the growing vector would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *running_[i];
        if (!entry.running || entry.lastAdvancedFrame == frame) continue;
        if (entry.idleAnimation && (idleHeld_ || (idleReleased_ && idleReleasedAtFrame_ == frame))) continue;
        entry.lastAdvancedFrame = frame;
        if (entry.waitSeconds > 0.0f) {
            entry.waitedSeconds += deltaTime;
            // Waiting 0.5 s with frames of 0.2 s ends at the third frame, at 0.6 s; the extra 0.1
            // s is not carried into the next wait.
            if (entry.waitedSeconds + kWaitTolerance < entry.waitSeconds) continue;
            // Cleared before resuming, so that a new wait set by the routine is not wiped out.
            entry.waitSeconds = 0.0f;
        }
        Resume(entry);
    }
}

}  // namespace residue
