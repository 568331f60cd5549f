/*
 * Sends each level through one writer that makes the message a single line, prints it and flushes;
 * only debug records can be switched off.
 */
#include "host/services/StderrLog.h"

#include <string>

#include "platform/OneLine.h"

namespace residue {

StderrLog& HostLog() {
    static StderrLog log;
    return log;
}

void StderrLog::WriteLine(const char* level, std::string_view message) {
    const std::string line = OneLine(message);
    std::fprintf(out_, "residue: %s: %s\n", level, line.c_str());
    // A stream other than stderr may be buffered: without this, a crash could lose the latest
    // records.
    std::fflush(out_);
}

void StderrLog::Debug(std::string_view message) {
    if (showDebug_) WriteLine("debug", message);
}
void StderrLog::Warning(std::string_view message) { WriteLine("warning", message); }
void StderrLog::Error(std::string_view message) { WriteLine("error", message); }
void StderrLog::Exception(std::string_view message) { WriteLine("exception", message); }

}  // namespace residue
