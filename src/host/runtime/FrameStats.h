#pragma once

// Frame statistics for --stats: how many frames ran and were redrawn, the
// CPU time of each frame's update and drawing, and the longest wall-clock gap
// between two presented frames, and the time from the program's start to its
// first presented frame. Printed at exit, one line each.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace residue {

// CPU seconds this thread has used so far.
double ThreadCpuSeconds();

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    FrameStats();
    // When the program started (see StartTime.h), for the first frame's line.
    void SetProgramStart(std::optional<Clock::time_point> start) { programStart_ = start; }
    // One frame: the CPU seconds of its update and of its drawing, and whether
    // it presented a new picture (at `presentedAt`).
    void Add(double updateSeconds, double drawSeconds, bool presented, Clock::time_point presentedAt);

    std::uint64_t frames() const { return frames_; }
    std::uint64_t redrawn() const { return redrawn_; }
    // The lines printed at exit.
    std::string Report() const;

private:
    std::vector<float> update_;
    std::vector<float> draw_;
    std::vector<float> drawRedrawn_;
    std::uint64_t frames_ = 0;
    std::uint64_t redrawn_ = 0;
    bool anyPresent_ = false;
    Clock::time_point lastPresent_;
    Clock::time_point firstPresent_;
    std::optional<Clock::time_point> programStart_;
    double longestGap_ = 0.0;
};

}  // namespace residue
