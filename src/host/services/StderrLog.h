#pragma once

#include <cstdio>

#include "platform/Services.h"

namespace residue {

// The log on standard error: one line per record, "residue: LEVEL: message",
// so that a line in a terminal or a journal says which program wrote it. Line
// breaks and other control characters inside a message are written escaped
// (OneLine), so a record never spans or forges lines.
class StderrLog final : public Log {
public:
    // `out` is the stream written to; standard error unless a test says otherwise.
    explicit StderrLog(std::FILE* out = stderr, bool showDebug = true) : out_(out), showDebug_(showDebug) {}

    void Debug(std::string_view message) override;
    void Warning(std::string_view message) override;
    void Error(std::string_view message) override;
    void Exception(std::string_view message) override;

    void SetShowDebug(bool show) { showDebug_ = show; }

private:
    void WriteLine(const char* level, std::string_view message);

    std::FILE* out_;
    bool showDebug_;
};

// The host's own log, for what it reports outside a running app (the command
// line, the window, scripts): the same stream and format as the app's log.
StderrLog& HostLog();

}  // namespace residue
