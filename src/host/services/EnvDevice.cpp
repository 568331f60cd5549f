/*
 * Takes a snapshot of the system language and memory when the device is built, while the clock and
 * time zone are asked anew on each call. FromSystem gathers the inputs and the constructor only
 * parses them, so a made-up meminfo text works as well as the real one. Memory comes from that
 * text first, then from sysconf, then from an assumed constant.
 */
#include "host/services/EnvDevice.h"

#include <chrono>
#include <ctime>

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

#include "host/services/LanguageNames.h"

namespace residue {

namespace {

// Assumed when the system tells nothing: enough for the full experience.
constexpr int kAssumedMemoryMB = 2048;

// A file that cannot be opened gives an empty string, in which MemTotalMB finds no label, so the
// fallback is used.
std::string ReadWholeFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int PhysicalMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return kAssumedMemoryMB;
    // Widened before multiplying, so that the byte count fits where long has 32 bits: 2097152
    // pages of 4096 bytes give 8192 MB.
    const long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return megabytes > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                       : static_cast<int>(megabytes);
}

}  // namespace

// "MemTotal:  16318480 kB" gives 16318480 / 1024 = 15936, rounded down.
std::optional<int> MemTotalMB(std::string_view meminfo) {
    constexpr std::string_view kLabel = "MemTotal:";
    std::size_t at = 0;
    while (true) {
        at = meminfo.find(kLabel, at);
        if (at == std::string_view::npos) return std::nullopt;
        // The label counts only at the start of a line; a match inside a longer name is stepped
        // over and the search goes on.
        if (at == 0 || meminfo[at - 1] == '\n') break;
        at += kLabel.size();
    }
    std::string_view rest = meminfo.substr(at + kLabel.size());
    // Cut at the line's end, so that a label without a number does not take one from the next
    // line.
    rest = rest.substr(0, rest.find('\n'));
    const std::size_t digits = rest.find_first_not_of(" \t");
    if (digits == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(digits);
    unsigned long long kilobytes = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
    if (error != std::errc() || end == rest.data()) return std::nullopt;
    std::string_view unit(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
    const std::size_t unitStart = unit.find_first_not_of(" \t");
    unit = unitStart == std::string_view::npos ? std::string_view() : unit.substr(unitStart);
    // The kernel has always written kB; anything else is not the file we know.
    if (!unit.starts_with("kB")) return std::nullopt;
    const unsigned long long megabytes = kilobytes / 1024;
    if (megabytes > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(megabytes);
}

EnvDevice::EnvDevice(std::string systemLanguage, std::string_view meminfo, int fallbackMemoryMB)
    : language_(std::move(systemLanguage)), memoryMB_(MemTotalMB(meminfo).value_or(fallbackMemoryMB)) {}

std::int64_t EnvDevice::UtcMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The offset holds for the moment given, not for now, so daylight saving is counted as it applies
// then. tm_gmtoff is in seconds east of UTC: 19800 gives 330 minutes.
int EnvDevice::UtcOffsetMinutes(std::int64_t utcMs) const {
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm parts{};
    if (!localtime_r(&seconds, &parts)) return 0;
    return static_cast<int>(parts.tm_gmtoff / 60);
}

EnvDevice EnvDevice::FromSystem() {
    const std::string meminfo = ReadWholeFile("/proc/meminfo");
    // Only compute the fallback when it is needed.
    const int fallback = MemTotalMB(meminfo) ? 0 : PhysicalMemoryMB();
    // The qualifier is needed: inside the class the plain name would find the member
    // SystemLanguage().
    return EnvDevice(residue::SystemLanguage(ProcessEnvironment(), ProcessLanguageNames()), meminfo, fallback);
}

}  // namespace residue
