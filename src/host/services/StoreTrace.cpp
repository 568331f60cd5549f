/*
 * Wraps another store so that each set is first appended to a trace file as a line of text and
 * then passed on. Keys and string values go through TraceHex, so spaces or line breaks in them
 * cannot split a record. A kill between the two steps leaves a record without its set, not the
 * reverse.
 */
#include "host/services/StoreTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace residue {

std::string TraceHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // A negative char would give a negative index; as unsigned, byte 0xC3 gives "c3".
        const auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

std::unique_ptr<TracedStore> TracedStore::Open(const std::string& file, KeyValueStore& inner, std::string& error) {
    // O_APPEND keeps the lines of earlier runs.
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write the store trace " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TracedStore>(new TracedStore(fd, inner));
}

TracedStore::~TracedStore() { close(fd_); }

void TracedStore::Append(const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t written = write(fd_, line.data() + done, line.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a trace that cannot be written shows as a lost record in the test
        done += static_cast<std::size_t>(written);
    }
}

void TracedStore::SetString(std::string_view key, std::string_view value) {
    Append("s " + TraceHex(key) + " " + TraceHex(value) + "\n");
    inner_.SetString(key, value);
}

void TracedStore::SetInt(std::string_view key, std::int32_t value) {
    Append("i " + TraceHex(key) + " " + std::to_string(value) + "\n");
    inner_.SetInt(key, value);
}

}  // namespace residue
