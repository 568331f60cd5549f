// Ten-mark answer histories, their share of right answers and its colour.

#include <gtest/gtest.h>

#include "records/AnswerHistory.h"

namespace residue {
namespace {

// Passes literal mark strings to the history functions and checks the string, share, marks, colour
// or text that comes back. A history holds its newest mark first and puts a colon after each mark,
// so ten marks take twenty characters. The share read from a history is the number that the colour
// and percentage functions take. The tests share only two constant colours, so they can run in any
// order.
constexpr Color kLightRed{1.0f, 0.6f, 0.5f, 1.0f};
constexpr Color kLightGreen{0.6f, 1.0f, 0.5f, 1.0f};

TEST(AnswerHistoryTest, NewestFirstKeepingTen) {
    const std::vector<std::tuple<std::string, bool, std::string>> cases = {
        {"", true, "1:"},
        {"", false, "0:"},
        {"1:0:", false, "0:1:0:"},
        {"0:1:1:1:1:1:1:1:1:1:", true, "1:0:1:1:1:1:1:1:1:1:"},  // the oldest mark goes
        {"1:1:1:1:1:1:1:1:1:0:", false, "0:1:1:1:1:1:1:1:1:1:"},
        // Marks the app did not write are dropped, never copied on.
        {"1:x:0:", true, "1:1:0:"},
        {"2:1:", false, "0:1:"},
    };
    for (const auto& [old, correct, expected] : cases) EXPECT_EQ(AppendAnswerMark(old, correct), expected) << old;
}

TEST(AnswerHistoryTest, ElevenAnswersLeaveTheTenNewest) {
    std::string history;
    // Right answers fall at i = 0, 3, 6 and 9. The last answer, i = 10, is wrong, so the result
    // starts 0:1:, and the right answer from i = 0 has dropped off the end.
    for (int i = 0; i < 11; ++i) history = AppendAnswerMark(history, i % 3 == 0);
    EXPECT_EQ(history.size(), 20u);
    EXPECT_EQ(history, "0:1:0:0:1:0:0:1:0:0:");
}

TEST(AnswerHistoryTest, FractionCorrect) {
    // The value -1 lies outside the range 0 to 1, so an empty history cannot be mistaken for ten
    // wrong answers, which give 0. A last mark without its colon still counts: "1:0" gives 0.5.
    const std::vector<std::pair<std::string, float>> cases = {
        {"", -1.0f}, {"1:0:", 0.5f}, {"1:1:1:1:1:1:1:1:1:1:", 1.0f}, {"0:0:0:0:0:0:0:0:0:0:", 0.0f},
        {"1:1:1:0:", 0.75f}, {"1:0", 0.5f},
        // Unreadable marks are skipped; with nothing readable there is no history.
        {"1:abc:0:", 0.5f}, {"7:", -1.0f}, {"::", -1.0f},
    };
    for (const auto& [history, fraction] : cases) {
        EXPECT_FLOAT_EQ(ConvertPreviousAnsStrToDecimal(history), fraction) << history;
    }
}

TEST(AnswerHistoryTest, MarksForTheProgressBar) {
    EXPECT_EQ(HistoryMarks("1:0:1:"), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(HistoryMarks("").empty());
    EXPECT_EQ(HistoryMarks("1:q:0:"), (std::vector<int>{1, 0}));
}

void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST(AnswerHistoryTest, ColourTable) {
    // The two ends return the given colours exactly, and 0.5 has red and green both full. The
    // steps between are not a plain blend: a straight line from green 0.6 at 0 to 1.0 at 0.5 would
    // give 0.76 at 0.2, not 0.85.
    const std::vector<std::pair<float, Color>> cases = {
        {0.0f, kLightRed},
        {1.0f, kLightGreen},
        {0.2f, {1.0f, 0.85f, 0.5f, 1.0f}},
        {0.5f, {1.0f, 1.0f, 0.5f, 1.0f}},
        {0.9f, {0.8f, 1.0f, 0.5f, 1.0f}},
    };
    for (const auto& [d, color] : cases) {
        SCOPED_TRACE(d);
        ExpectColor(ColorDependingOnPercent(d, kLightRed, kLightGreen), color);
    }
}

TEST(AnswerHistoryTest, WholeNumberPercentages) {
    // Both 0.125 and 0.875 are exact in binary, so they are true ties at 12.5 and 87.5. Ties round
    // away from zero; rounding to even would turn the first into 12%.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.7f, "70%"}, {0.5f, "50%"}, {1.0f, "100%"}, {0.0f, "0%"}, {1.0f / 3.0f, "33%"}, {0.125f, "13%"},
        {0.875f, "88%"},
    };
    for (const auto& [d, text] : cases) EXPECT_EQ(FormatPercentP0(d), text) << d;
}

}  // namespace
}  // namespace residue
