#pragma once

// A line per window frame, for measurements (RESIDUE_FRAME_LOG=FILE): the
// frame's number, when its picture went to the screen (or would have, had
// anything changed; seconds since the first frame), whether one did, the
// CPU milliseconds of its update and its drawing, and how many presses it
// took in. The window benchmarks under bench/ read it.
//
// A log that cannot be written (a full disk) is said in one line, once, and
// the lines stop there: a measurement is never read from a log cut short
// without a word.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Services.h"

namespace residue {

inline constexpr const char* kFrameLogVariable = "RESIDUE_FRAME_LOG";

class FrameLog {
public:
    // The log RESIDUE_FRAME_LOG names; none when it is not set (or cannot be
    // opened, which is said in one line). Failures go to `log`.
    static std::unique_ptr<FrameLog> FromEnvironment(Log& log);
    // Writes what is left; a failure is said if none was said before.
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void Write(long long frame, double seconds, bool presented, double updateSeconds, double drawSeconds, int presses);

private:
    FrameLog(std::FILE* file, std::string path, Log& log) : file_(file), path_(std::move(path)), log_(log) {}
    void Failed(int error);

    std::FILE* file_;
    std::string path_;
    Log& log_;
    bool failed_ = false;
};

}  // namespace residue
