#pragma once

// A line per window frame, for measurements (RESIDUE_FRAME_LOG=FILE): the
// frame's number, when its picture went to the screen (or would have, had
// anything changed; seconds since the first frame), whether one did, the
// CPU milliseconds of its update and its drawing, and how many presses it
// took in. The window benchmarks under bench/ read it.

#include <cstdio>
#include <memory>

namespace residue {

inline constexpr const char* kFrameLogVariable = "RESIDUE_FRAME_LOG";

class FrameLog {
public:
    // The log RESIDUE_FRAME_LOG names; none when it is not set (or cannot be
    // written, which is said in one line).
    static std::unique_ptr<FrameLog> FromEnvironment();

    void Write(long long frame, double seconds, bool presented, double updateSeconds, double drawSeconds, int presses);

private:
    struct FileClose {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    explicit FrameLog(std::FILE* file) : file_(file) {}
    std::unique_ptr<std::FILE, FileClose> file_;
};

}  // namespace residue
