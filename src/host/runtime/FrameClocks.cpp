/*
 * Two clocks that advance only in Tick, so every reading within one frame agrees. RealClock
 * measures the gap between ticks and limits it, while SimulatedClock adds up intervals without
 * looking at the time.
 */
#include "host/runtime/FrameClocks.h"

#include <algorithm>

namespace residue {

namespace {
// A rate of zero or less means "as the platform likes"; keep the default then.
int SaneFrameRate(int framesPerSecond) { return framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate; }
}  // namespace

RealClock::RealClock(NowFunction now)
    : now_(std::move(now)), start_(now_()), lastTick_(start_), deltaTime_(1.0f / kDefaultFrameRate) {}

void RealClock::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = SaneFrameRate(framesPerSecond); }

double RealClock::RealTime() const {
    return std::chrono::duration<double>(lastTick_ - start_).count();
}

void RealClock::Tick(bool slept) {
    const Clock::time_point now = now_();
    const double elapsed = std::chrono::duration<double>(now - lastTick_).count();
    const double most = slept ? FrameInterval() : kMaxDeltaTime;
    deltaTime_ = static_cast<float>(std::clamp(elapsed, 0.0, most));
    // At 30 frames a second, a sleep of 2 s gives a frame time of about 0.033 and a timeSlept_ of
    // about 1.967. The same gap without `slept` gives 0.1 and 0, though RealTime still counts it
    // whole.
    timeSlept_ = slept ? elapsed - deltaTime_ : 0.0;
    lastTick_ = now;
    ++frameCount_;
}

SimulatedClock::SimulatedClock() : deltaTime_(1.0f / kDefaultFrameRate) {}

void SimulatedClock::SetFrameTimes(FrameTimes times) { frameTimes_ = std::move(times); }

void SimulatedClock::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = SaneFrameRate(framesPerSecond);
    if (!frameTimes_) deltaTime_ = 1.0f / static_cast<float>(targetFrameRate_);
}

void SimulatedClock::Tick() {
    ++frameCount_;
    if (frameTimes_) {
        deltaTime_ = frameTimes_->Next();
        realTime_ += deltaTime_;
        return;
    }
    // Added as a double, not from the float deltaTime_, so rounding builds up less over long runs.
    realTime_ += 1.0 / targetFrameRate_;
}

}  // namespace residue
