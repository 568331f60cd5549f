#pragma once

// When the program started, on the steady clock, for the "start to first
// frame" line of --stats. A launcher that knows the moment it ran the program
// says so in RESIDUE_LAUNCH_TIME, as seconds since 1970 with a fraction (what
// bash's $EPOCHREALTIME or `date +%s.%N` print); otherwise the kernel's record
// of the process start is used, which comes in steps of 10 ms.

#include <chrono>
#include <optional>
#include <string_view>

namespace residue {

inline constexpr const char* kLaunchTimeVariable = "RESIDUE_LAUNCH_TIME";

// The moment of `launchTime` (seconds since 1970 as text) on the steady clock,
// given what both clocks read now; nothing when the text is not such a moment.
std::optional<std::chrono::steady_clock::time_point> LaunchTimeOnSteadyClock(
    std::string_view launchTime, std::chrono::system_clock::time_point systemNow,
    std::chrono::steady_clock::time_point steadyNow);

// The program's start on the steady clock, from RESIDUE_LAUNCH_TIME or the
// kernel; nothing when neither can be read.
std::optional<std::chrono::steady_clock::time_point> ProgramStartTime();

}  // namespace residue
