/*
 * Gathers per-frame times in seconds while the program runs and leaves sorting and conversion to
 * milliseconds until the report. Add fills the lists, counters and presentation times; Report
 * summarises them without changing them. Every frame's times are kept, so memory grows with the
 * length of the run.
 */
#include "host/runtime/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace residue {

namespace {

// Room for ten minutes at 30 frames a second before a vector grows.
constexpr std::size_t kReservedFrames = 18000;

struct Spread {
    double median = 0.0, p95 = 0.0, max = 0.0;
};

// Takes its own copy because sorting reorders it.
Spread SpreadOf(std::vector<float> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    auto at = [&](double fraction) {
        // Rounds to the nearest rank: with 10 values the median is index 5 (0.5 * 9 + 0.5) and p95
        // is index 9 (9.05 cut down).
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
        return static_cast<double>(values[std::min(index, values.size() - 1)]);
    };
    return {at(0.5), at(0.95), static_cast<double>(values.back())};
}

std::string Line(const char* what, const Spread& s) {
    char line[160];
    std::snprintf(line, sizeof line, "%s: median %.2f ms, p95 %.2f ms, max %.2f ms\n", what, s.median * 1e3,
                  s.p95 * 1e3, s.max * 1e3);
    return line;
}

}  // namespace

// Counts the calling thread only, so both readings of a difference must come from the same thread.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

FrameStats::FrameStats() {
    update_.reserve(kReservedFrames);
    draw_.reserve(kReservedFrames);
    drawRedrawn_.reserve(kReservedFrames);
}

void FrameStats::Add(double updateSeconds, double drawSeconds, bool presented, Clock::time_point presentedAt) {
    ++frames_;
    update_.push_back(static_cast<float>(updateSeconds));
    draw_.push_back(static_cast<float>(drawSeconds));
    // An unpresented frame still counts in the general lists, but not in the redrawn figures or
    // the gaps.
    if (!presented) return;
    ++redrawn_;
    drawRedrawn_.push_back(static_cast<float>(drawSeconds));
    // The first presentation has no earlier one to measure from, so it only sets the starting
    // point.
    if (anyPresent_) longestGap_ = std::max(longestGap_, std::chrono::duration<double>(presentedAt - lastPresent_).count());
    else firstPresent_ = presentedAt;
    anyPresent_ = true;
    lastPresent_ = presentedAt;
}

std::string FrameStats::Report() const {
    char counts[96];
    std::snprintf(counts, sizeof counts, "frames: %llu\nframes redrawn: %llu\n", static_cast<unsigned long long>(frames_),
                  static_cast<unsigned long long>(redrawn_));
    char gap[96];
    std::snprintf(gap, sizeof gap, "longest gap between presented frames: %.2f ms\n", longestGap_ * 1e3);
    std::string first;
    // Without a known program start or any presented frame, this line is left out.
    if (anyPresent_ && programStart_) {
        char line[96];
        std::snprintf(line, sizeof line, "start to first frame: %.1f ms\n",
                      std::chrono::duration<double>(firstPresent_ - *programStart_).count() * 1e3);
        first = line;
    }
    return std::string(counts) + Line("update CPU per frame", SpreadOf(update_)) +
           Line("draw CPU per frame", SpreadOf(draw_)) + Line("draw CPU per redrawn frame", SpreadOf(drawRedrawn_)) + gap +
           first;
}

}  // namespace residue
