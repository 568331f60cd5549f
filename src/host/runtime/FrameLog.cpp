/*
 * Opens the file an environment variable names, writes a heading row, then adds one
 * space-separated row per Write.
 */
#include "host/runtime/FrameLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace residue {

std::unique_ptr<FrameLog> FrameLog::FromEnvironment() {
    const char* path = std::getenv(kFrameLogVariable);
    // An empty value counts as not set.
    if (!path || !*path) return nullptr;
    std::FILE* file = std::fopen(path, "w");
    if (!file) {
        std::fprintf(stderr, "residue: %s=%s cannot be written: %s\n", kFrameLogVariable, path, std::strerror(errno));
        return nullptr;
    }
    std::fputs("frame seconds presented update_ms draw_ms presses\n", file);
    return std::unique_ptr<FrameLog>(new FrameLog(file));
}

void FrameLog::Write(long long frame, double seconds, bool presented, double updateSeconds, double drawSeconds,
                     int presses) {
    // Columns must keep the heading's order; CPU seconds become milliseconds, so 0.0125 is written
    // as 12.500.
    std::fprintf(file_.get(), "%lld %.4f %d %.3f %.3f %d\n", frame, seconds, presented ? 1 : 0, updateSeconds * 1e3,
                 drawSeconds * 1e3, presses);
}

}  // namespace residue
