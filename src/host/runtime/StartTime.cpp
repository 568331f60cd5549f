/*
 * Places the program's start on the steady clock by working out how long ago it was on another
 * clock and stepping back that far from the steady clock's present reading. ProgramStartTime first
 * tries the environment's text against the system clock; if that is missing or rejected, it
 * compares the kernel's start time with the boot clock. A start that would lie in the future gives
 * nothing on either path.
 */
#include "host/runtime/StartTime.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace residue {

namespace {

using SteadyPoint = std::chrono::steady_clock::time_point;

// A moment this far from now is no launch of this run.
constexpr double kMostSecondsAgo = 24 * 3600.0;

// Seconds since boot at which this process started, from the 22nd field of
// /proc/self/stat (after the command name, which may hold spaces).
std::optional<double> KernelStartSecondsSinceBoot() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The last ')' ends the name even when the name holds one itself: in "7 (a) b) S 1" the fields
    // begin at " S 1".
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    // Fields after the name start with the 3rd (state); the start time is the 22nd.
    for (int number = 3; number <= 22; ++number)
        if (!(fields >> field)) return std::nullopt;
    // The field counts clock ticks: at 100 a second, 12345 means 123.45 seconds after boot.
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    unsigned long long ticks = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), ticks);
    if (error != std::errc() || ticksPerSecond <= 0) return std::nullopt;
    return static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
}

// CLOCK_BOOTTIME also counts time spent suspended, as the kernel's start time does, so the two can
// be subtracted.
double BootClockSeconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

SteadyPoint SecondsBefore(SteadyPoint now, double seconds) {
    return now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

std::optional<SteadyPoint> LaunchTimeOnSteadyClock(std::string_view launchTime,
                                                   std::chrono::system_clock::time_point systemNow,
                                                   SteadyPoint steadyNow) {
    // Parsed by hand: either decimal sign, since bash writes $EPOCHREALTIME
    // with the locale's.
    const std::size_t point = launchTime.find_first_of(".,");
    // Without a decimal sign `point` is npos, so this takes the whole text and the fraction stays
    // empty.
    const std::string_view whole = launchTime.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : launchTime.substr(point + 1);
    long long seconds = 0;
    const auto [wholeEnd, wholeError] = std::from_chars(whole.data(), whole.data() + whole.size(), seconds);
    // The end check turns away text with a tail, such as "12x", where from_chars alone would
    // succeed with 12.
    if (whole.empty() || wholeError != std::errc() || wholeEnd != whole.data() + whole.size()) return std::nullopt;
    // Each digit weighs a tenth of the one before: "25" gives 2 * 0.1 + 5 * 0.01 = 0.25.
    double part = 0.0, scale = 0.1;
    for (const char digit : fraction) {
        if (digit < '0' || digit > '9') return std::nullopt;
        part += (digit - '0') * scale;
        scale /= 10.0;
    }
    const double launched = static_cast<double>(seconds) + part;
    const double now = std::chrono::duration<double>(systemNow.time_since_epoch()).count();
    const double ago = now - launched;
    if (ago < 0.0 || ago > kMostSecondsAgo) return std::nullopt;
    return SecondsBefore(steadyNow, ago);
}

std::optional<SteadyPoint> ProgramStartTime() {
    const SteadyPoint steadyNow = std::chrono::steady_clock::now();
    if (const char* given = std::getenv(kLaunchTimeVariable))
        if (auto start = LaunchTimeOnSteadyClock(given, std::chrono::system_clock::now(), steadyNow)) return start;
    const std::optional<double> started = KernelStartSecondsSinceBoot();
    if (!started) return std::nullopt;
    const double ago = BootClockSeconds() - *started;
    if (ago < 0.0) return std::nullopt;
    return SecondsBefore(steadyNow, ago);
}

}  // namespace residue
