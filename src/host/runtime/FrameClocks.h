#pragma once

// The two frame clocks of the real host: wall-clock time for the window and
// simulated time for headless runs. Tick() starts a new frame.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/FrameTimes.h"
#include "platform/Services.h"

namespace residue {

inline constexpr int kDefaultFrameRate = 30;

// Real time: the frame time is the time since the previous frame, clamped so
// that a stall (a dragged window, a debugger) does not make animations jump.
class RealClock final : public FrameClock {
public:
    static constexpr float kMaxDeltaTime = 0.1f;
    using Clock = std::chrono::steady_clock;
    // Where the time comes from (a test gives its own).
    using NowFunction = std::function<Clock::time_point()>;

    explicit RealClock(NowFunction now = [] { return Clock::now(); });
    void SetTargetFrameRate(int framesPerSecond) override;
    float DeltaTime() const override { return deltaTime_; }
    double RealTime() const override;
    std::uint64_t FrameCount() const override { return frameCount_; }

    int targetFrameRate() const { return targetFrameRate_; }
    // Seconds one frame should last at the target rate.
    double FrameInterval() const { return 1.0 / targetFrameRate_; }
    // Starts a new frame. Its frame time is the time since the last one,
    // clamped after a stall. After a sleep the loop chose because nothing
    // moved (`slept`) it is at most one frame interval, so that what starts
    // in this frame starts as in any other, and the rest is timeSlept():
    // waits for seconds are to count it in full.
    void Tick(bool slept = false);
    // Seconds beyond this frame's frame time that passed in the sleep before it (0 after none).
    double timeSlept() const { return timeSlept_; }

private:
    NowFunction now_;
    Clock::time_point start_;
    Clock::time_point lastTick_;
    float deltaTime_;
    double timeSlept_ = 0.0;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = kDefaultFrameRate;
};

// Simulated time: every frame lasts exactly one frame interval at the target
// rate, however long it took to compute, or as long as a pattern of frame
// times says (varied like a real window's, to bring out races between steps).
class SimulatedClock final : public FrameClock {
public:
    SimulatedClock();
    // From the next Tick on, frames last as the pattern says, whatever the target rate.
    void SetFrameTimes(FrameTimes times);
    void SetTargetFrameRate(int framesPerSecond) override;
    float DeltaTime() const override { return deltaTime_; }
    double RealTime() const override { return realTime_; }
    std::uint64_t FrameCount() const override { return frameCount_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void Tick();

private:
    float deltaTime_;
    double realTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = kDefaultFrameRate;
    std::optional<FrameTimes> frameTimes_;
};

}  // namespace residue
