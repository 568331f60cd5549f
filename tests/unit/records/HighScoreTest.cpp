// Parsing, comparing and showing best results.

#include <gtest/gtest.h>

#include <limits>

#include "records/HighScore.h"
#include "support/TestHost.h"

namespace residue {
namespace {

TEST(HighScoreTest, ParsesExactlyThreeWholeNumbers) {
    const std::vector<std::pair<std::string, HighScore>> cases = {
        {"12:3:95", {12, 3, 95}},
        {"0:0:0", {0, 0, 0}},
        {"-", {}},
        {"", {}},
        {"1:2", {}},
        {"1:2:3:4", {}},
        {"1::3", {}},
        {"1:2:", {}},
        // Not written by the app: unreadable, so no result rather than a crash.
        {"ten:0:95", {}},
        {"10:0:9.5", {}},
        {"10:0:95s", {}},
        {" 10:0:95", {}},
        {"10:0:99999999999", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseHighScoreString(text), expected) << text;
}

TEST(HighScoreTest, FormatsAndReadsBack) {
    EXPECT_EQ(FormatHighScore({10, 5, 90}), "10:5:90");
    EXPECT_EQ(ParseHighScoreString(FormatHighScore({7, 0, 1234})), (HighScore{7, 0, 1234}));
}

TEST(HighScoreTest, AbsentReadsAsDash) {
    testing::MemoryStore store;
    EXPECT_EQ(GetHighScoreString(store, "Name:Structure:HighScore"), "-");
    store.SetString("Name:Structure:HighScore", "3:1:20");
    EXPECT_EQ(GetHighScoreString(store, "Name:Structure:HighScore"), "3:1:20");
}

struct CompareCase {
    HighScore stored;
    int correct;
    int seconds;
    bool isNew;
};

TEST(HighScoreTest, NewBestNeedsMoreRightOrStrictlyFewerSeconds) {
    const std::vector<CompareCase> cases = {
        {{10, 0, 95}, 10, 90, true},    // same count, faster (the wrong answers do not count)
        {{10, 0, 95}, 10, 95, false},   // same count, same time
        {{10, 0, 95}, 10, 96, false},
        {{10, 0, 95}, 11, 300, true},   // more right, however slow
        {{10, 0, 95}, 9, 10, false},    // fewer right, however fast
        {{}, 1, 500, true},             // first result of a pair
        {{}, 0, 5, false},              // ...needs at least one right answer
        {{0, 3, 40}, 0, 10, true},      // a stored all-wrong result is a result
        {{5, 0, 0}, 5, 0, false},       // seconds 0 still compared at the end of a quiz
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(IsNewHighScore(c.stored, c.correct, c.seconds), c.isNew)
            << FormatHighScore(c.stored) << " vs " << c.correct << " in " << c.seconds;
    }
}

TEST(HighScoreTest, MinutesAndSeconds) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0:00"}, {5, "0:05"}, {59, "0:59"}, {60, "1:00"}, {75, "1:15"},
        {600, "10:00"}, {759, "12:39"}, {3599, "59:59"}, {3600, "60:00"}, {7265, "121:05"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ConvertSecToMinSec(seconds), text) << seconds;
}

// A stored value at the limits of an int32: the single-precision minutes
// round up past it, and the seconds left are negative, without overflow.
TEST(HighScoreTest, MinutesAndSecondsAtTheLimits) {
    EXPECT_EQ(ConvertSecToMinSec(std::numeric_limits<std::int32_t>::max()), "35791396:-113");
    EXPECT_EQ(ConvertSecToMinSec(std::numeric_limits<std::int32_t>::min()), "-35791396:112");
}

TEST(HighScoreTest, ChooserLineShowsNothingForZeroSeconds) {
    const HighScoreLine shown = MakeHighScoreLine({12, 3, 95});
    EXPECT_TRUE(shown.hasResult);
    EXPECT_EQ(shown.score, "12/15");
    EXPECT_EQ(shown.time, "1:35");
    const HighScoreLine zero = MakeHighScoreLine({4, 0, 0});
    EXPECT_FALSE(zero.hasResult);
    EXPECT_EQ(zero.score, "");
    EXPECT_EQ(zero.time, "");
    EXPECT_FALSE(MakeHighScoreLine(ParseHighScoreString("-")).hasResult);
}

}  // namespace
}  // namespace residue
