/*
 * Checks script parsing at two levels: tables of single lines go through ParseScriptLine, and
 * whole scripts go through ParseScript. A line gives an error, a success holding an empty optional
 * when there is nothing to run, or a success holding a command whose fields are compared one by
 * one. A whole script gives either its commands, with line numbers counted from 1, or one
 * ScriptError with a line and a message. The cases share no state, so their order does not matter.
 */
#include "host/runtime/ScriptParser.h"

#include <gtest/gtest.h>

namespace residue {
namespace {

// One row pairs a source line with the full command expected from it. Fields the command does not
// use are expected empty or zero, so a value stored in the wrong field fails the row as well. For
// example "drag Pager -150 0 0.2" fills name, x, y and seconds and must leave text empty and count
// 0.
struct GoodLine {
    const char* line;
    ScriptOp op;
    const char* name;
    const char* text;
    // x and y are a position for tap-at but a distance for drag.
    float x, y, seconds;
    // Holds the whole number of either "frames" or "expect-screen".
    long long count;
};

class GoodScriptLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodScriptLine, Parses) {
    const GoodLine& g = GetParam();
    // The line number comes from the caller; 7 is arbitrary and must come back unchanged in the
    // command.
    const Result<std::optional<ScriptCommand>> parsed = ParseScriptLine(g.line, 7);
    // There are two layers to open, first the Result and then the optional inside it. Both checks
    // are ASSERTs because the double dereference below needs both to hold.
    ASSERT_TRUE(parsed) << parsed.error();
    ASSERT_TRUE(*parsed);
    const ScriptCommand& c = **parsed;
    EXPECT_EQ(c.op, g.op);
    EXPECT_EQ(c.line, 7);
    EXPECT_EQ(c.name, g.name);
    EXPECT_EQ(c.text, g.text);
    EXPECT_FLOAT_EQ(c.x, g.x);
    EXPECT_FLOAT_EQ(c.y, g.y);
    EXPECT_FLOAT_EQ(c.seconds, g.seconds);
    EXPECT_EQ(c.count, g.count);
}

INSTANTIATE_TEST_SUITE_P(Lines, GoodScriptLine, ::testing::Values(
    GoodLine{"tap m1_Start", ScriptOp::Tap, "m1_Start", "", 0, 0, 0, 0},
    GoodLine{"   tap\tm1_Start   ", ScriptOp::Tap, "m1_Start", "", 0, 0, 0, 0},
    GoodLine{"tap \"name with space\"", ScriptOp::Tap, "name with space", "", 0, 0, 0, 0},
    GoodLine{"tap-at -120.5 300", ScriptOp::TapAt, "", "", -120.5f, 300, 0, 0},
    GoodLine{"tap-fact quiz.rightOption", ScriptOp::TapFact, "quiz.rightOption", "", 0, 0, 0, 0},
    GoodLine{"drag Pager -150 0 0.2", ScriptOp::Drag, "Pager", "", -150, 0, 0.2f, 0},
    GoodLine{"back", ScriptOp::Back, "", "", 0, 0, 0, 0},
    GoodLine{"key Return", ScriptOp::Key, "Return", "", 0, 0, 0, 0},
    GoodLine{"key Shift+Tab", ScriptOp::Key, "Shift+Tab", "", 0, 0, 0, 0},
    GoodLine{"key \"Keypad 3\"", ScriptOp::Key, "Keypad 3", "", 0, 0, 0, 0},
    GoodLine{"type Alanine", ScriptOp::Type, "", "Alanine", 0, 0, 0, 0},
    GoodLine{"type \"aspartic acid\"", ScriptOp::Type, "", "aspartic acid", 0, 0, 0, 0},
    GoodLine{"type \"\u30A2\u30E9\"", ScriptOp::Type, "", "\u30A2\u30E9", 0, 0, 0, 0},
    GoodLine{"type-fact typed.rightAnswer", ScriptOp::TypeFact, "typed.rightAnswer", "", 0, 0, 0, 0},
    GoodLine{"key-fact quiz.rightSlot", ScriptOp::KeyFact, "quiz.rightSlot", "", 0, 0, 0, 0},
    GoodLine{"compose \"\u3042\u3089\"", ScriptOp::Compose, "", "\u3042\u3089", 0, 0, 0, 0},
    GoodLine{"compose \"\"", ScriptOp::Compose, "", "", 0, 0, 0, 0},
    GoodLine{"wait 1.5", ScriptOp::Wait, "", "", 0, 0, 1.5f, 0},
    GoodLine{"wait 0", ScriptOp::Wait, "", "", 0, 0, 0, 0},
    GoodLine{"frames 90", ScriptOp::Frames, "", "", 0, 0, 0, 90},
    GoodLine{"screenshot out/title.png", ScriptOp::Screenshot, "out/title.png", "", 0, 0, 0, 0},
    GoodLine{"expect-screen 2", ScriptOp::ExpectScreen, "", "", 0, 0, 0, 2},
    GoodLine{"expect-text m1_Start_Text \"Start\"", ScriptOp::ExpectText, "m1_Start_Text", "Start", 0, 0, 0, 0},
    GoodLine{"expect-text T \"say \\\"hi\\\" \\\\ # not a comment\"", ScriptOp::ExpectText, "T",
             "say \"hi\" \\ # not a comment", 0, 0, 0, 0},
    GoodLine{"expect-text T \"two\\nlines\"", ScriptOp::ExpectText, "T", "two\nlines", 0, 0, 0, 0},
    GoodLine{"expect-text T \"\"", ScriptOp::ExpectText, "T", "", 0, 0, 0, 0},
    GoodLine{"expect-text T Start", ScriptOp::ExpectText, "T", "Start", 0, 0, 0, 0},
    GoodLine{"expect-text T \"Größe 色氨酸\"", ScriptOp::ExpectText, "T", "Größe 色氨酸", 0, 0, 0, 0},
    GoodLine{"expect-visible m2", ScriptOp::ExpectVisible, "m2", "", 0, 0, 0, 0},
    GoodLine{"expect-hidden m2   # trailing comment", ScriptOp::ExpectHidden, "m2", "", 0, 0, 0, 0},
    GoodLine{"dump state.json", ScriptOp::Dump, "state.json", "", 0, 0, 0, 0}));

struct BadLine {
    const char* line;
    // Matched as a substring, so a message may carry more words around this part.
    const char* messagePart;
};

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, IsRejectedWithAClearMessage) {
    const Result<std::optional<ScriptCommand>> parsed = ParseScriptLine(GetParam().line, 3);
    // Ends the case on an unexpected success, because error() is read next; the line is printed to
    // tell which row failed.
    ASSERT_FALSE(parsed) << GetParam().line;
    EXPECT_NE(parsed.error().find(GetParam().messagePart), std::string::npos) << parsed.error();
}

// Several rows sit at limits. "wait 86401" and "frames 100000001" are one above the largest value
// allowed. 1e18 fits a float and so meets the limit of 86400, while 1e39 is beyond the largest
// float, about 3.4e38, and is reported as not a number. Likewise 99999999999999999999 exceeds a
// 64-bit integer and fails as a whole number before the limit on N counts.
INSTANTIATE_TEST_SUITE_P(Lines, BadScriptLine, ::testing::Values(
    BadLine{"click m1_Start", "unknown command \"click\""},
    BadLine{"Tap m1_Start", "unknown command"},
    BadLine{"tap", "expected: tap NAME"},
    BadLine{"tap a b", "expected: tap NAME"},
    BadLine{"tap \"\"", "NAME must not be empty"},
    BadLine{"tap-at 1", "expected: tap-at X Y"},
    BadLine{"tap-fact", "expected: tap-fact FACT"},
    BadLine{"tap-fact a b", "expected: tap-fact FACT"},
    BadLine{"tap-fact \"\"", "FACT must not be empty"},
    BadLine{"type", "expected: type TEXT"},
    BadLine{"type a b", "expected: type TEXT"},
    BadLine{"type \"\"", "TEXT must not be empty"},
    BadLine{"type-fact \"\"", "FACT must not be empty"},
    BadLine{"compose", "expected: compose TEXT"},
    BadLine{"tap-at one 2", "X must be a number"},
    BadLine{"tap-at 1 2px", "Y must be a number"},
    BadLine{"tap-at nan 2", "X must be a number"},
    BadLine{"drag Pager -150 0", "expected: drag NAME DX DY SECONDS"},
    BadLine{"drag Pager -150 0 -1", "SECONDS must not be negative"},
    BadLine{"wait", "expected: wait SECONDS"},
    BadLine{"wait -1", "must not be negative"},
    BadLine{"wait 1s", "SECONDS must be a number"},
    BadLine{"wait 1e18", "SECONDS must be at most 86400"},
    BadLine{"wait 86401", "SECONDS must be at most 86400"},
    BadLine{"wait 1e39", "SECONDS must be a number"},
    BadLine{"drag Pager 1 0 1e9", "SECONDS must be at most 86400"},
    BadLine{"drag Pager 3e38 0 1", "DX must lie between"},
    BadLine{"tap-at 0 -2e6", "Y must lie between"},
    BadLine{"frames 100000001", "N must be at most 100000000"},
    BadLine{"frames 99999999999999999999", "N must be a whole number"},
    BadLine{"frames 2.5", "N must be a whole number"},
    BadLine{"frames -3", "must not be negative"},
    BadLine{"expect-screen one", "N must be a whole number"},
    BadLine{"expect-text T Two words", "expected: expect-text NAME \"TEXT\""},
    BadLine{"expect-text T \"Start", "not closed"},
    BadLine{"expect-text T \"Sta\"rt\"", "followed by a space"},
    BadLine{"expect-text T \"a\\tb\"", "unknown escape"},
    BadLine{"back now", "expected: back"},
    BadLine{"key", "expected: key NAME"},
    BadLine{"key Retrun", "no key is named \"Retrun\""},
    BadLine{"key Shift+", "no key is named"},
    BadLine{"key Return Tab", "expected: key NAME"},
    BadLine{"screenshot", "expected: screenshot PATH"}));

TEST(ScriptParser, BlankAndCommentLinesAreSkipped) {
    // The lone "\r" is what an empty line with Windows line ends leaves after a split at "\n".
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        const Result<std::optional<ScriptCommand>> parsed = ParseScriptLine(line, 1);
        ASSERT_TRUE(parsed) << line;
        // Tests the optional, not the Result: skipping a line is a success without a command.
        EXPECT_FALSE(*parsed) << line;
    }
}

TEST(ScriptParser, WholeScriptKeepsLineNumbersAndStopsAtTheFirstBadLine) {
    const Result<std::vector<ScriptCommand>, ScriptError> good =
        ParseScript("# smoke\n\nwait 1\r\ntap m1_Start\nexpect-screen 2");
    ASSERT_TRUE(good);
    ASSERT_EQ(good->size(), 3u);
    EXPECT_EQ((*good)[0].line, 3);
    EXPECT_EQ((*good)[1].line, 4);
    EXPECT_EQ((*good)[1].name, "m1_Start");
    EXPECT_EQ((*good)[2].line, 5);

    const Result<std::vector<ScriptCommand>, ScriptError> bad = ParseScript("wait 1\nfly away\ntap x\n");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().line, 2);
    EXPECT_NE(bad.error().message.find("fly"), std::string::npos);
}

// A byte-order mark at the very start, as some editors write it, is skipped;
// anywhere else it is part of a word.
TEST(ScriptParser, AByteOrderMarkAtTheStartIsSkipped) {
    // A hex escape runs on while hex digits follow. The w here and the t in the second script are
    // not hex digits, so the three bytes of the mark end where they should.
    const Result<std::vector<ScriptCommand>, ScriptError> marked = ParseScript("\xEF\xBB\xBFwait 1\ntap m1_Start\n");
    ASSERT_TRUE(marked) << marked.error().message;
    ASSERT_EQ(marked->size(), 2u);
    EXPECT_EQ(marked->front().line, 1);
    const Result<std::vector<ScriptCommand>, ScriptError> inside = ParseScript("wait 1\n\xEF\xBB\xBFtap m1_Start\n");
    ASSERT_FALSE(inside);
    EXPECT_EQ(inside.error().line, 2);
}

// A long word is quoted in part, with how much was left out.
TEST(ScriptParser, ALongWordIsQuotedInPart) {
    // 100000 bytes with 99800 left out means 200 are quoted; the bound of 300 leaves room for the
    // words around them.
    const Result<std::vector<ScriptCommand>, ScriptError> bad = ParseScript(std::string(100000, 'x') + " 1\n");
    ASSERT_FALSE(bad);
    EXPECT_LT(bad.error().message.size(), 300u);
    EXPECT_NE(bad.error().message.find("(and 99800 more bytes)"), std::string::npos) << bad.error().message;
}

}  // namespace
}  // namespace residue
