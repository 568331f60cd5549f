// One line per report: fault lists joined, control characters escaped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FaultList.h"
#include "platform/OneLine.h"

namespace residue {
namespace {

// Table-driven checks of two text helpers that each hand back one string. JoinFaults gets a
// heading and a list of faults, OneLine a single message, and the result is compared with the full
// expected line, so separators, escapes and the untouched UTF-8 bytes are pinned to the character.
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
    for (const JoinCase& c : cases) EXPECT_EQ(JoinFaults("The scene cannot run this app", c.faults), c.line);
}

struct EscapeCase {
    std::string message;
    std::string line;
};

TEST(OneLine, EscapesWhatCouldSplitOrForgeALine) {
    // The NUL case passes its length of 8, because a string built from the bare literal would stop
    // at the zero byte and never reach the escape.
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

}  // namespace
}  // namespace residue
