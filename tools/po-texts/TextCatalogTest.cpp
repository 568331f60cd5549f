// The app's texts from a template and a language's PO file: which entries are
// texts, what an untranslated one becomes, each fault as one error line, and
// the C++ written from them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TextCatalog.h"
#include "TextTableSource.h"

namespace residue::po {
namespace {

constexpr const char* kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

// Three entries with a context and, between the first two, one without. That position shows that a
// skipped entry leaves no gap in the indexes: aminoAcids is text 1, not 2.
constexpr const char* kTemplate =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n"
    "msgctxt \"start\"\n"
    "msgid \"Start\"\n"
    "msgstr \"\"\n"
    "\n"
    "msgid \"A desktop entry's comment\"\n"
    "msgstr \"\"\n"
    "\n"
    "msgctxt \"aminoAcids\"\n"
    "msgid \"Amino Acids\"\n"
    "msgstr \"\"\n"
    "\n"
    "msgctxt \"rateApp\"\n"
    "msgid \"Rate the App!\"\n"
    "msgstr \"\"\n";

TextTemplate Template() { return ReadTemplate(ParsePo(kTemplate, "residue.pot")); }

std::string German(const std::string& entries) {
    return std::string(kHeader) + "\"Language: de\\n\"\n\n" + entries;
}

constexpr const char* kGermanEntries =
    "msgctxt \"start\"\n"
    "msgid \"Start\"\n"
    "msgstr \"Starten\"\n"
    "\n"
    "msgctxt \"aminoAcids\"\n"
    "msgid \"Amino Acids\"\n"
    "msgstr \"Aminosäuren\"\n"
    "\n"
    "msgctxt \"rateApp\"\n"
    "msgid \"Rate the App!\"\n"
    "msgstr \"Diese App bewerten!\"\n";

// The parsed file and the template are temporaries that end with this statement. That works
// because a Translation holds its own strings and keeps no pointer into either of them.
Translation ReadGerman(const std::string& text) {
    return ReadTranslation(ParsePo(text, "de.po"), Template(), "de");
}

// Returns the message instead of letting the exception through, so a table of cases can compare
// plain strings. A read that succeeds gives "no error", which matches none of the expected
// messages. Exceptions other than PoError pass through and fail the test.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const PoError& error) {
        return error.what();
    }
    return "no error";
}

// The count of three also shows that the header and the packaging entry, neither of which has a
// context, are left out.
TEST(TextTemplate, TheTextsAreTheEntriesWithAContextInFileOrder) {
    const TextTemplate textTemplate = Template();
    ASSERT_EQ(textTemplate.texts.size(), 3u);
    EXPECT_EQ(textTemplate.texts[0].name, "start");
    EXPECT_EQ(textTemplate.texts[0].english, "Start");
    EXPECT_EQ(textTemplate.texts[1].name, "aminoAcids");
    EXPECT_EQ(textTemplate.texts[2].english, "Rate the App!");
}

TEST(TextTemplate, EachFaultIsOneErrorLine) {
    struct Case {
        std::string entries;
        std::string error;
    };
    const Case cases[] = {
        {"msgctxt \"two words\"\nmsgid \"a\"\nmsgstr \"\"\n",
         "residue.pot:5: the context 'two words' is no field name (letters, digits, underscores)"},
        {"msgctxt \"1st\"\nmsgid \"a\"\nmsgstr \"\"\n",
         "residue.pot:5: the context '1st' is no field name (letters, digits, underscores)"},
        {"msgctxt \"start\"\nmsgid \"a\"\nmsgstr \"\"\n\nmsgctxt \"start\"\nmsgid \"b\"\nmsgstr \"\"\n",
         "residue.pot:9: the text 'start' twice (first at line 5)"},
        {"msgctxt \"start\"\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"\"\n",
         "residue.pot:5: the text 'start' has plural forms, which app texts do not use"},
        {"msgctxt \"start\"\nmsgid \"\"\nmsgstr \"\"\n", "residue.pot:5: the text 'start' has no English text"},
        {"msgid \"Only packaging\"\nmsgstr \"\"\n", "residue.pot: no entry with a context, so no app text"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(kHeader) + "\n" + c.entries;
        EXPECT_EQ(ErrorOf([&] { ReadTemplate(ParsePo(text, "residue.pot")); }), c.error) << c.entries;
    }
}

// The file lists rateApp first and start second, while the template has start, aminoAcids,
// rateApp. The expected list follows the template, since a text is found by position later on.
TEST(Translation, GivesEveryTemplateTextInTemplateOrderWhateverTheFileOrder) {
    const std::string reordered =
        "msgctxt \"rateApp\"\nmsgid \"Rate the App!\"\nmsgstr \"Diese App bewerten!\"\n\n"
        "msgid \"A desktop entry's comment\"\nmsgstr \"\"\n\n"
        "msgctxt \"start\"\nmsgid \"Start\"\nmsgstr \"Starten\"\n\n"
        "msgctxt \"aminoAcids\"\nmsgid \"Amino Acids\"\nmsgstr \"Aminosäuren\"\n";
    const Translation german = ReadGerman(German(reordered));
    EXPECT_EQ(german.language, "de");
    EXPECT_EQ(german.texts, (std::vector<std::string>{"Starten", "Aminosäuren", "Diese App bewerten!"}));
    EXPECT_TRUE(german.untranslated.empty()) << "an untranslated packaging entry is not the app's";
}

// Covers the three ways to an unusual result in one file: a plain empty msgstr, an empty one with
// the translator comment, and a filled one marked fuzzy.
TEST(Translation, AnEmptyOrFuzzyTextIsEnglishUnlessKeptEmptyOnPurpose) {
    const Translation german = ReadGerman(German(
        "msgctxt \"start\"\nmsgid \"Start\"\nmsgstr \"\"\n\n"
        "# empty on purpose: shown only in the list of every text\n"
        "msgctxt \"aminoAcids\"\nmsgid \"Amino Acids\"\nmsgstr \"\"\n\n"
        "#, fuzzy\n"
        "msgctxt \"rateApp\"\nmsgid \"Rate the App!\"\nmsgstr \"Bewerten!\"\n"));
    // The fuzzy "Bewerten!" is dropped for the English text, and the middle text stays empty
    // without being listed as untranslated.
    EXPECT_EQ(german.texts, (std::vector<std::string>{"Start", "", "Rate the App!"}));
    EXPECT_EQ(german.untranslated, (std::vector<std::string>{"start", "rateApp"}));

    // The comment keeps only an empty text empty; a fuzzy one is still untranslated.
    const Translation fuzzyEmpty = ReadGerman(German(
        "msgctxt \"start\"\nmsgid \"Start\"\nmsgstr \"Starten\"\n\n"
        "# empty on purpose\n#, fuzzy\n"
        "msgctxt \"aminoAcids\"\nmsgid \"Amino Acids\"\nmsgstr \"\"\n\n"
        "msgctxt \"rateApp\"\nmsgid \"Rate the App!\"\nmsgstr \"Rate the App!\"\n"));
    EXPECT_EQ(fuzzyEmpty.texts, (std::vector<std::string>{"Starten", "Amino Acids", "Rate the App!"}));
    // rateApp is not listed although its translation equals the English text: only an empty or
    // fuzzy msgstr counts, not the wording.
    EXPECT_EQ(fuzzyEmpty.untranslated, std::vector<std::string>{"aminoAcids"});
}

TEST(Translation, EachFaultIsOneErrorLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string entries = kGermanEntries;
    // The order of the checks decides which message a case gets. The second start entry also has a
    // different msgid, yet it is reported as a duplicate, because that test runs first. The last
    // case lacks both aminoAcids and rateApp, and the error names aminoAcids as the first gap in
    // template order. It has no line number, since a missing entry has no place in the file.
    const Case cases[] = {
        {std::string(kHeader) + "\n" + entries, "de.po:1: the header has no Language field (expected de)"},
        {std::string(kHeader) + "\"Language: fr\\n\"\n\n" + entries,
         "de.po:1: the header's Language is fr, the file's name says de"},
        {entries, "de.po:1: the header has no Language field (expected de)"},
        {German(entries + "\nmsgctxt \"settings\"\nmsgid \"Settings\"\nmsgstr \"Einstellungen\"\n"),
         "de.po:18: the text 'settings' is not in residue.pot"},
        {German(entries + "\nmsgctxt \"start\"\nmsgid \"Begin\"\nmsgstr \"Beginnen\"\n"),
         "de.po:18: the text 'start' twice (first at line 6)"},
        {German("msgctxt \"start\"\nmsgid \"Begin\"\nmsgstr \"Beginnen\"\n"),
         "de.po:6: the msgid of 'start' is not the English text of residue.pot (run msgmerge)"},
        {German("msgctxt \"start\"\nmsgid \"Start\"\nmsgid_plural \"Starts\"\nmsgstr[0] \"Starten\"\n"),
         "de.po:6: the text 'start' has plural forms, which app texts do not use"},
        {German("msgctxt \"start\"\nmsgid \"Start\"\nmsgstr \"Starten\"\n"),
         "de.po: no entry for the text 'aminoAcids' of residue.pot (run msgmerge)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { ReadGerman(c.text); }), c.error) << c.text;
}

TEST(LanguageOfPath, IsTheFileNameOfALanguageCode) {
    EXPECT_EQ(LanguageOfPath("po/de.po"), "de");
    EXPECT_EQ(LanguageOfPath("/src/po/zh_CN.po"), "zh_CN");
    // One path for each way to fail: an @ in the name, another extension, a name that is nothing
    // but .po, and a hyphen where the code needs an underscore.
    for (const char* path : {"po/sr@latin.po", "po/de.txt", "po/.po", "po/pt-BR.po"}) {
        EXPECT_EQ(ErrorOf([&] { LanguageOfPath(path); }),
                  std::string(path) + ": a PO file is named after its language code, such as de.po or zh_CN.po");
    }
}

TEST(CppStringLiteral, EscapesQuotesBackslashesAndControlsAndKeepsUtf8) {
    EXPECT_EQ(CppStringLiteral("Diese App \"bewerten\"!"), "\"Diese App \\\"bewerten\\\"!\"");
    EXPECT_EQ(CppStringLiteral("a\\b\nc\td"), "\"a\\\\b\\nc\\td\"");
    // Three octal digits: a digit after the escape cannot become part of it.
    EXPECT_EQ(CppStringLiteral("\x01" "7\x7f"), "\"\\0017\\177\"");
    EXPECT_EQ(CppStringLiteral("Varaukset\u00ADtomat بدء"), "\"Varaukset\u00ADtomat بدء\"");
    EXPECT_EQ(CppStringLiteral(""), "\"\"");
}

// Looks for fragments of the generated text and not for the whole of it, so the surrounding lines
// may change freely. The fragments themselves are matched to the byte, including indentation and
// line ends.
TEST(TextTable, DeclaresAndDefinesATablePerLanguageWithTheFieldsByName) {
    const TextTemplate textTemplate = Template();
    const std::vector<Translation> translations{ReadGerman(German(kGermanEntries))};
    const std::string header = TextTableHeader(textTemplate, translations);
    EXPECT_NE(header.find("extern const LanguageTexts kTexts_en;\n"), std::string::npos) << header;
    EXPECT_NE(header.find("extern const LanguageTexts kTexts_de;\n"), std::string::npos) << header;
    // The array size must equal the number of template texts, here 3, and the fields must come in
    // template order.
    EXPECT_NE(header.find("std::array<LanguageTextField, 3> kLanguageTextFields{{\n"
                          "    {\"start\", &LanguageTexts::start},\n"
                          "    {\"aminoAcids\", &LanguageTexts::aminoAcids},\n"
                          "    {\"rateApp\", &LanguageTexts::rateApp},\n}};"),
              std::string::npos)
        << header;

    // The source gets the same template and translations as the header, since the fields it
    // initialises by name have to be the ones declared there.
    const std::string source = TextTableSource(textTemplate, translations);
    EXPECT_NE(source.find("extern const LanguageTexts kTexts_en = {\n"
                          "    .start = \"Start\",\n"
                          "    .aminoAcids = \"Amino Acids\",\n"
                          "    .rateApp = \"Rate the App!\",\n};"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("extern const LanguageTexts kTexts_de = {\n"
                          "    .start = \"Starten\",\n"
                          "    .aminoAcids = \"Aminosäuren\",\n"
                          "    .rateApp = \"Diese App bewerten!\",\n};"),
              std::string::npos)
        << source;
    // The template does contain this text, in its entry without a context, so finding it here
    // would mean that ReadTemplate had let the entry through.
    EXPECT_EQ(source.find("desktop entry"), std::string::npos) << "packaging entries stay out of the app";
}

}  // namespace
}  // namespace residue::po
