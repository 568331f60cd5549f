// Reading PO files: the parts of the format the gettext tools write, and one
// plain error line with the file and line for each kind of damage.

#include <gtest/gtest.h>

#include <string>

#include "PoFile.h"

namespace residue::po {
namespace {

TEST(PoFile, ReadsEntriesWithContextsContinuationsEscapesCommentsAndFlags) {
    const PoFile file = ParsePo(
        "# A file comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: de\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\n"
        "# Translator's note\n"
        "#. Where it shows\n"
        "#: src/file.cpp:12\n"
        "#, fuzzy, c-format\n"
        "#| msgid \"Old\"\n"
        "msgctxt \"start\"\n"
        "msgid \"\"\n"
        "\"Sta\"\n"
        "\"rt\"\n"
        "msgstr \"Tab\\there \\\"quoted\\\" back\\\\slash\\nline \\101\\x42\"\n"
        "\n"
        "msgid \"Packaging text\"\r\n"
        "msgstr \"Verpackung\"\r\n"
        "\n"
        "#~ msgctxt \"gone\"\n"
        "#~ msgid \"Gone\"\n"
        "#~ msgstr \"Weg\"\n"
        "msgid \"One apple\"\n"
        "msgid_plural \"%d apples\"\n"
        "msgstr[0] \"Ein Apfel\"\n"
        "msgstr[1] \"%d Äpfel\"\n",
        "de.po");
    // The header, the entry with a context, the CRLF one and the plural one; the obsolete "#~"
    // entry adds nothing.
    ASSERT_EQ(file.entries.size(), 4u);
    EXPECT_TRUE(file.entries[0].IsHeader());
    EXPECT_EQ(file.HeaderField("Language"), "de");
    // The value starts after the colon and its blanks and ends before the newline.
    EXPECT_EQ(file.HeaderField("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(file.HeaderField("Missing"), "");

    const PoEntry& start = file.entries[1];
    EXPECT_EQ(start.line, 12);
    EXPECT_EQ(start.context, "start");
    // The id opens with an empty string, and the two continued lines are joined to it without
    // anything between.
    EXPECT_EQ(start.id, "Start");
    ASSERT_EQ(start.strings.size(), 1u);
    // \101 is octal for 65, the letter A, and \x42 is B.
    EXPECT_EQ(start.strings[0], "Tab\there \"quoted\" back\\slash\nline AB");
    EXPECT_TRUE(start.fuzzy);
    // Comments starting with "#.", "#:" and "#|" are dropped. The file comment at the top went to
    // the header, the entry after it.
    EXPECT_EQ(start.translatorComments, std::vector<std::string>{"Translator's note"});

    const PoEntry& packaging = file.entries[2];
    EXPECT_FALSE(packaging.context.has_value());
    // The '\r' of the line end must not get into the string.
    EXPECT_EQ(packaging.strings[0], "Verpackung");
    // The flag and comments of the entry before must not carry over.
    EXPECT_FALSE(packaging.fuzzy);
    EXPECT_TRUE(packaging.translatorComments.empty());

    const PoEntry& plural = file.entries[3];
    EXPECT_EQ(plural.idPlural, "%d apples");
    EXPECT_EQ(plural.strings, (std::vector<std::string>{"Ein Apfel", "%d Äpfel"}));
}

TEST(PoFile, StringsOnOneLineJoinAndACommentMayFollowThemAsMsgfmtAllows) {
    // Covers blanks before a keyword, several strings on one line and a comment behind them. The
    // closing quote ends \x4A, so the next string cannot lengthen that escape.
    const PoFile file = ParsePo("  msgid \"A\" \"B\"\n\tmsgstr \"\\x41\\x4A\" \"\\1234\"   # note\n", "x.po");
    ASSERT_EQ(file.entries.size(), 1u);
    EXPECT_EQ(file.entries[0].id, "AB");
    // \1234 takes three octal digits, 83 or S, and leaves the 4 as text.
    EXPECT_EQ(file.entries[0].strings[0], "AJS4");
}

TEST(PoFile, AnEmptyFileHasNoEntries) {
    EXPECT_TRUE(ParsePo("", "empty.po").entries.empty());
    // A comment with no entry after it is dropped without an error.
    EXPECT_TRUE(ParsePo("# only a comment\n\n", "comment.po").entries.empty());
}

// A damaged PO text and the complete message expected for it, path and line included.
struct Damage {
    const char* text;
    const char* error;
};

class DamagedPoFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPoFile, IsOneErrorLineWithFileAndLine) {
    // Caught by hand because the whole message is compared, not just the exception's type.
    try {
        ParsePo(GetParam().text, "po/xx.po");
        FAIL() << "no error for: " << GetParam().text;
    } catch (const PoError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPoFile,
    ::testing::Values(
        Damage{"msgid \"a\"\n", "po/xx.po:1: entry without a msgstr"},
        Damage{"msgid \"a\"\nmsgid \"b\"\nmsgstr \"\"\n", "po/xx.po:1: entry without a msgstr"},
        Damage{"msgctxt \"a\"\nmsgid \"a\"\n# note\nmsgstr \"\"\n", "po/xx.po:1: entry without a msgstr"},
        Damage{"msgstr \"x\"\n", "po/xx.po:1: msgstr without a msgid"},
        Damage{"msgctxt \"a\"\nmsgctxt \"b\"\nmsgid \"a\"\nmsgstr \"\"\n", "po/xx.po:2: a second msgctxt in one entry"},
        Damage{"msgid \"a\"\nmsgstr \"x\"\nmsgstr \"y\"\n", "po/xx.po:3: a second msgstr in one entry"},
        Damage{"msgid \"a\"\nmsgstr \"x\n", "po/xx.po:2: a string without its closing quote"},
        Damage{"msgid \"a\\\"\nmsgstr \"\"\n", "po/xx.po:1: a string without its closing quote"},
        Damage{"msgid \"a\\q\"\nmsgstr \"\"\n", "po/xx.po:1: unknown escape \\q"},
        Damage{"msgid \"a\\x\"\nmsgstr \"\"\n", "po/xx.po:1: \\x without hexadecimal digits"},
        Damage{"msgid \"a\\x4a1\"\nmsgstr \"\"\n", "po/xx.po:1: a hexadecimal escape past \\xff"},
        Damage{"msgid \"a\\400\"\nmsgstr \"\"\n", "po/xx.po:1: an octal escape past \\377"},
        Damage{"msgid \"a\" \"b\nmsgstr \"\"\n", "po/xx.po:1: a string without its closing quote"},
        Damage{"msgid \"a\" x\nmsgstr \"\"\n", "po/xx.po:1: text after the closing quote"},
        Damage{"msgid a\nmsgstr \"\"\n", "po/xx.po:1: expected a quoted string"},
        Damage{"msgid\nmsgstr \"\"\n", "po/xx.po:1: expected a quoted string"},
        Damage{"msgtext \"a\"\n", "po/xx.po:1: unknown keyword 'msgtext'"},
        Damage{"\"stray\"\n", "po/xx.po:1: a string continues no keyword"},
        Damage{"msgid \"a\"\nmsgstr \"\"\n\n\"after a blank line\"\n", "po/xx.po:4: a string continues no keyword"},
        Damage{"msgid \"a\"\nmsgstr \"x\"\n\nmsgid \"a\"\nmsgstr \"y\"\n",
               "po/xx.po:4: duplicate entry (first at line 1)"},
        Damage{"msgctxt \"c\"\nmsgid \"a\"\nmsgstr \"x\"\nmsgctxt \"c\"\nmsgid \"a\"\nmsgstr \"y\"\n",
               "po/xx.po:4: duplicate entry (first at line 1)"},
        Damage{"msgid \"\xff\"\nmsgstr \"\"\n", "po/xx.po:1: a string that is not valid UTF-8"},
        Damage{"msgid \"a\"\nmsgstr \"\\303\"\n", "po/xx.po:1: a string that is not valid UTF-8"},
        Damage{"msgid \"a\"\nmsgstr \"\xc0\xaf\"\n", "po/xx.po:1: a string that is not valid UTF-8"},
        Damage{"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
               "po/xx.po:1: the header declares charset ISO-8859-1, not UTF-8"},
        Damage{"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr \"x\"\n",
               "po/xx.po:3: an entry with msgid_plural takes msgstr[0], msgstr[1] ..."},
        Damage{"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"x\"\n", "po/xx.po:3: expected msgstr[0], found msgstr[1]"},
        Damage{"msgid \"a\"\nmsgstr[0] \"x\"\n", "po/xx.po:2: msgstr[N] without a msgid_plural"},
        Damage{"msgid_plural \"b\"\n", "po/xx.po:1: msgid_plural must follow the entry's msgid"}));

// The message has no line number because no line was read. The directory must not exist on the
// machine running the test.
TEST(PoFile, AFileThatCannotBeReadIsAnError) {
    try {
        ReadPoFile("/nonexistent/de.po");
        FAIL();
    } catch (const PoError& error) {
        EXPECT_EQ(std::string(error.what()), "/nonexistent/de.po: cannot be read");
    }
}

}  // namespace
}  // namespace residue::po
