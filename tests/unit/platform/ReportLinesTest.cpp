// One line per report: fault lists joined, control characters escaped, long values cut.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FaultList.h"
#include "platform/OneLine.h"

namespace residue {
namespace {

struct JoinCase {
    std::vector<std::string> faults;
    std::string line;
};

TEST(JoinFaults, ListsEveryFaultAfterTheHeadingOnOneLine) {
    const JoinCase cases[] = {
        {{}, "The scene cannot run this app"},
        {{"missing object m1_Start"}, "The scene cannot run this app: missing object m1_Start"},
        {{"missing object m1_Start", "missing clip clickBackButtonSound", "object quiz has no canvas"},
         "The scene cannot run this app: missing object m1_Start; missing clip clickBackButtonSound; "
         "object quiz has no canvas"},
    };
    // An empty list gives the bare heading without a colon. Otherwise ": " precedes the first
    // fault and "; " separates the others.
    for (const JoinCase& c : cases) EXPECT_EQ(JoinFaults("The scene cannot run this app", c.faults), c.line);
}

struct EscapeCase {
    std::string message;
    std::string line;
};

TEST(OneLine, EscapesWhatCouldSplitOrForgeALine) {
    // Newline, return and tab get their short escapes, while other control bytes become \x and two
    // hex digits. The zero-byte case passes its length, 3 + 1 + 4 = 8, because a plain literal
    // would end at the zero.
    const EscapeCase cases[] = {
        {"plain text stays", "plain text stays"},
        {"two\nlines", "two\\nlines"},
        {"carriage\rreturn", "carriage\\rreturn"},
        {"tab\there", "tab\\there"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"escape \x1b[31m and delete \x7f", "escape \\x1b[31m and delete \\x7f"},
        {"UTF-8 stays: العربية 中文 Ελληνικά", "UTF-8 stays: العربية 中文 Ελληνικά"},
        {"", ""},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(OneLine(c.message), c.line) << c.line;
}

TEST(Excerpt, ALongValueIsCutWithHowMuchWasLeftOut) {
    EXPECT_EQ(Excerpt(""), "");
    // A value of exactly kExcerptBytes is still whole, with no note added.
    EXPECT_EQ(Excerpt(std::string(kExcerptBytes, 'a')), std::string(kExcerptBytes, 'a'));
    // 1 << 20 is 1048576 bytes, and 1048376 left out means that 200 were kept.
    EXPECT_EQ(Excerpt(std::string(1 << 20, '7')), std::string(kExcerptBytes, '7') + "... (and 1048376 more bytes)");
    // A character of several bytes across the cut is left out whole.
    const std::string greek = std::string(kExcerptBytes - 1, 'a') + "\xCE\xB1" + "tail";
    // The text has 199 + 2 + 4 = 205 bytes. A cut at 200 would split the two-byte letter, so 199
    // are kept and 6 are counted as left out.
    EXPECT_EQ(Excerpt(greek), std::string(kExcerptBytes - 1, 'a') + "... (and 6 more bytes)");
}

}  // namespace
}  // namespace residue
