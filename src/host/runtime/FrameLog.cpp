/*
 * Writes the frame log through a buffered C stream, so a full disk may show up only in a later
 * write or in the destructor's flush. All write failures go through Failed, whose flag stops
 * further lines and further messages.
 */
#include "host/runtime/FrameLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace residue {

std::unique_ptr<FrameLog> FrameLog::FromEnvironment(Log& log) {
    const char* path = std::getenv(kFrameLogVariable);
    if (!path || !*path) return nullptr;
    std::FILE* file = std::fopen(path, "w");
    if (!file) {
        log.Error(std::string(kFrameLogVariable) + "=" + path + " cannot be written: " + std::strerror(errno));
        return nullptr;
    }
    std::unique_ptr<FrameLog> frameLog(new FrameLog(file, path, log));
    // Cleared so that Failed does not report an older, unrelated error; if it is still 0
    // afterwards, the message is a general one.
    errno = 0;
    if (std::fputs("frame seconds presented update_ms draw_ms presses\n", file) < 0) frameLog->Failed(errno);
    return frameLog;
}

FrameLog::~FrameLog() {
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    // Saved before fclose, which may change errno. Failed uses log_, so the log must outlive this
    // object.
    const int error = errno;
    std::fclose(file_);
    if (!flushed) Failed(error);
}

void FrameLog::Write(long long frame, double seconds, bool presented, double updateSeconds, double drawSeconds,
                     int presses) {
    if (failed_) return;
    errno = 0;
    if (std::fprintf(file_, "%lld %.4f %d %.3f %.3f %d\n", frame, seconds, presented ? 1 : 0, updateSeconds * 1e3,
                     drawSeconds * 1e3, presses) < 0)
        Failed(errno);
}

void FrameLog::Failed(int error) {
    if (failed_) return;
    failed_ = true;
    log_.Error(std::string(kFrameLogVariable) + "=" + path_ + " cannot be written: " +
               (error != 0 ? std::strerror(error) : "the write failed") + "; the frame log stops here");
}

}  // namespace residue
