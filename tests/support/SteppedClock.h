#pragma once

// A frame clock that moves only when told, by a fixed frame time.

#include <cstdint>

#include "platform/Services.h"

namespace residue::testing {

class SteppedClock : public FrameClock {
public:
    explicit SteppedClock(float deltaTime = 1.0f / 30.0f) : deltaTime_(deltaTime) {}
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    float DeltaTime() const override { return deltaTime_; }
    double RealTime() const override { return realTime_; }
    std::uint64_t FrameCount() const override { return frame_; }

    // Moves to the next frame.
    void Step() {
        ++frame_;
        realTime_ += deltaTime_;
    }
    void SetDeltaTime(float deltaTime) { deltaTime_ = deltaTime; }
    // Time that passes between two frames, as in the window's sleep while
    // nothing moves: real time moves on, the next frame's time does not.
    void Sleep(double seconds) { realTime_ += seconds; }

    int targetFrameRate = 0;

private:
    float deltaTime_;
    double realTime_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace residue::testing
