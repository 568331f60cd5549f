/*
 * Checks how the program's start is found and how frame statistics use it. LaunchTimeOnSteadyClock
 * turns a launch time given as text into a steady clock reading, and is tested with fixed clocks.
 * ProgramStartTime is tested on the real clocks, with and without the launcher's environment
 * variable. FrameStats then measures from that start to the first presented frame.
 */
#include "host/runtime/StartTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "host/runtime/FrameStats.h"

namespace residue {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// 2023-11-14 22:13:20 UTC, and the steady clock's reading at that moment.
const std::chrono::system_clock::time_point kSystemNow{1700000000s};
// The two clocks read very differently, so only the distance from now can carry over: 1699999998
// is 2 s before kSystemNow and must become 998 s here.
const Steady::time_point kSteadyNow{1000s};

std::optional<double> MillisecondsAgo(const std::string& launchTime) {
    const auto start = LaunchTimeOnSteadyClock(launchTime, kSystemNow, kSteadyNow);
    if (!start) return std::nullopt;
    return std::chrono::duration<double, std::milli>(kSteadyNow - *start).count();
}

TEST(LaunchTime, ReadsSecondsSinceNineteenSeventyWithEitherDecimalSign) {
    const struct {
        const char* text;
        double millisecondsAgo;
    } cases[] = {
        {"1699999999.75", 250.0},
        {"1699999999,75", 250.0},  // bash's $EPOCHREALTIME in a locale with a decimal comma
        {"1699999998", 2000.0},
        {"1699999999.", 1000.0},
        {"1699999999.999999", 0.001},
        {"1700000000", 0.0},
    };
    for (const auto& c : cases) {
        const std::optional<double> ago = MillisecondsAgo(c.text);
        ASSERT_TRUE(ago) << c.text;
        EXPECT_NEAR(*ago, c.millisecondsAgo, 0.01) << c.text;
    }
}

TEST(LaunchTime, RefusesWhatIsNoMomentOfThisRun) {
    // 1700000001 is refused for lying one second after kSystemNow, 1600000000 for lying over three
    // years before it; both are well-formed numbers.
    for (const char* text : {"", ".5", "abc", "1699999999.5s", "1699999999.-5", "16999x9999", "1700000001",
                             "1600000000", "-1", "1699999999.5.5"})
        EXPECT_FALSE(MillisecondsAgo(text)) << '"' << text << '"';
}

TEST(LaunchTime, TheKernelKnowsWhenThisProcessStarted) {
    // With the variable set, its value would be used and the kernel's answer not tested.
    unsetenv(kLaunchTimeVariable);
    const std::optional<Steady::time_point> start = ProgramStartTime();
    ASSERT_TRUE(start);
    EXPECT_LE(*start, Steady::now());
    EXPECT_LT(Steady::now() - *start, 10min) << "this test's process started long ago";
}

TEST(LaunchTime, TheLauncherSayingSoWins) {
    const auto launched = std::chrono::system_clock::now() - 3s;
    const auto seconds = std::chrono::duration<double>(launched.time_since_epoch()).count();
    setenv(kLaunchTimeVariable, std::to_string(seconds).c_str(), 1);
    const std::optional<Steady::time_point> start = ProgramStartTime();
    // Cleared before the ASSERT, which may leave the test early and would let the variable reach
    // later tests.
    unsetenv(kLaunchTimeVariable);
    ASSERT_TRUE(start);
    EXPECT_NEAR(std::chrono::duration<double>(Steady::now() - *start).count(), 3.0, 0.5);
}

TEST(FrameStatsStart, TheFirstPresentedFrameCountsFromTheProgramsStart) {
    FrameStats stats;
    const Steady::time_point start{50s};
    stats.SetProgramStart(start);
    stats.Add(0.001, 0.0, false, start + 100ms);
    // This is the first frame marked as presented, so it sets the 250 ms; the frames at 100 ms and
    // 300 ms must not.
    stats.Add(0.001, 0.002, true, start + 250ms);
    stats.Add(0.001, 0.002, true, start + 300ms);
    EXPECT_NE(stats.Report().find("start to first frame: 250.0 ms\n"), std::string::npos) << stats.Report();
}

TEST(FrameStatsStart, NoLineWithoutAStartOrAPresentedFrame) {
    FrameStats unknownStart;
    unknownStart.Add(0.001, 0.002, true, Steady::now());
    EXPECT_EQ(unknownStart.Report().find("start to first frame"), std::string::npos);
    FrameStats nothingShown;
    nothingShown.SetProgramStart(Steady::now());
    nothingShown.Add(0.001, 0.0, false, Steady::now());
    EXPECT_EQ(nothingShown.Report().find("start to first frame"), std::string::npos);
}

}  // namespace
}  // namespace residue
