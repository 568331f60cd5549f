// The language table's texts as generated from the PO files: byte for byte the
// texts the table held when they were written in C++, and in the fields' order.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "i18n/LanguageTable.h"
#include "i18n/PoTexts.h"

namespace residue::testing {
namespace {

// "\\", "\t" and "\n" back to the bytes they stand for.
std::string Unescaped(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char next = text[++i];
        bytes += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return bytes;
}

const LanguageTexts* TextsOf(std::string_view languageName) {
    for (const LanguageTableEntry& entry : kLanguageTable)
        if (entry.languageName == languageName) return entry.texts;
    return nullptr;
}

const LanguageTextField* FieldNamed(std::string_view name) {
    for (const LanguageTextField& field : kLanguageTextFields)
        if (field.name == name) return &field;
    return nullptr;
}

// Every field of every language as the C++ table held it, one line each:
// "Language<TAB>field<TAB>text" with \\, \t and \n escaped. A text changed on
// purpose in its PO file changes its line here too.
TEST(TextsFromPoFiles, AreByteForByteTheTextsOfTheTableTheyReplaced) {
    std::ifstream fixture(RESIDUE_TEST_FIXTURES "/i18n/language-texts.tsv", std::ios::binary);
    ASSERT_TRUE(fixture) << "no fixture";
    std::set<std::pair<std::string, std::string>> seen;
    std::string line;
    int lineNumber = 0;
    while (std::getline(fixture, line)) {
        ++lineNumber;
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        ASSERT_NE(second, std::string::npos) << "fixture line " << lineNumber;
        const std::string language = line.substr(0, first);
        const std::string name = line.substr(first + 1, second - first - 1);
        const LanguageTexts* texts = TextsOf(language);
        const LanguageTextField* field = FieldNamed(name);
        ASSERT_NE(texts, nullptr) << "no language " << language;
        ASSERT_NE(field, nullptr) << "no text " << name;
        EXPECT_EQ(texts->*field->text, Unescaped(line.substr(second + 1))) << language << " " << name;
        EXPECT_TRUE(seen.emplace(language, name).second) << "twice in the fixture: " << language << " " << name;
    }
    // All 22 languages with all 68 texts that the C++ table had.
    EXPECT_EQ(seen.size(), 22u * 68u);
}

TEST(TextsFromPoFiles, ArabicIsHeldInLogicalOrderAndShapedOnlyWhenTheRecordsAreBuilt) {
    // "بدء" as typed: the letters in reading order, not joined presentation forms.
    EXPECT_EQ(TextsOf("Arabic")->start, "\u0628\u062F\u0621");
}

TEST(TextsFromPoFiles, TheGeneratedFieldsAreTheFieldsEveryTextIsVisitedIn) {
    LanguageTexts texts{};
    std::size_t index = 0;
    ForEachLocalisedText(texts, texts, [&](std::string_view& text, std::string_view&) {
        ASSERT_LT(index, kLanguageTextFields.size());
        EXPECT_EQ(&text, &(texts.*kLanguageTextFields[index].text)) << kLanguageTextFields[index].name;
        ++index;
    });
    EXPECT_EQ(index, kLanguageTextFields.size());
    EXPECT_EQ(kLanguageTextFields.front().name, "start");
    EXPECT_EQ(kLanguageTextFields[kLanguageTextFieldCount - 1].name, "sound");
}

}  // namespace
}  // namespace residue::testing
