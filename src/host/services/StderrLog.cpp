#include "host/services/StderrLog.h"

#include <string>

namespace residue {

namespace {

std::string OneLine(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void StderrLog::WriteLine(const char* level, std::string_view message) {
    const std::string line = OneLine(message);
    std::fprintf(out_, "[%s] %s\n", level, line.c_str());
    std::fflush(out_);
}

void StderrLog::Debug(std::string_view message) {
    if (showDebug_) WriteLine("debug", message);
}
void StderrLog::Warning(std::string_view message) { WriteLine("warning", message); }
void StderrLog::Error(std::string_view message) { WriteLine("error", message); }
void StderrLog::Exception(std::string_view message) { WriteLine("exception", message); }

}  // namespace residue
