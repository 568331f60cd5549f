// The 22 language records as built at start: order, names, title pictures,
// the given cells, completeness, AllTextTest and the Arabic shaping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalisedApp.h"
#include "i18n/LanguageTable.h"

namespace residue::testing {
namespace {

// Checks the 22 language records that the start step builds, against rows kept here by hand and
// against the source table. A row's index is the place of the language both in languages and in
// kLanguageTable, so one row can check the built record and its source side by side. The
// LanguageTableTest cases use the host's identity shaper, which leaves Arabic as in the source;
// the last test passes in a marking shaper to show what is shaped. The LanguageTableEntries tests
// start no app, since they call functions of a name alone.
struct GivenRow {
    int index;
    const char* languageName;
    const char* titlePicture;
    const char* start;
    const char* oneLetter;
    const char* polar;
    const char* rateApp;
};

// Copied from the language table as given; these cells must stand exactly.
const GivenRow kGivenRows[] = {
    {0, "English", "m1_Title_English", "Start", "1 Letter Codes", "Neutral polar", "Rate the App!"},
    {1, "Spanish", "m1_Title_Spanish", "Inicio", "Código de una letra", "Polar", "¡Califica la Aplicación!"},
    {2, "French", "m1_Title_French", "Commencer", "Code à 1 lettres", "Polaire", "Évaluer l’application !"},
    {3, "German", "m1_Title_German", "Starten", "Einbuchstabencode", "Polar", "Diese App bewerten!"},
    {4, "Indonesian", "m1_Title_Indonesian", "Mulai", "Singkatan 1 huruf", "Polar", "Beri nilai aplikasi ini"},
    {5, "ChineseSimplified", "m1_Title_English", "开始", "单字母符号", "亲水性", "Rate the App!"},
    {6, "ChineseTraditional", "m1_Title_English", "開始", "單 字母符號", "親水性", "Rate the App!"},
    {7, "Japanese", "m1_Title_English", "スタート", "一文字表記", "極性", "このアプリの評価"},
    {8, "Korean", "m1_Title_English", "시작", "1자 부호", "극성", "앱 평가하기"},
    {9, "Italian", "m1_Title_Italian", "Inizio", "Codice di una lettera", "Polare", "Valutare l'app!"},
    {10, "Portuguese", "m1_Title_Spanish", "Início", "Abreviação 1 letra", "Polar", "Classificar esta Aplicação!"},
    {11, "Russian", "m1_Title_English", "запустить", "однобуквенный код", "Полярная незаряженная", "Оцените приложение"},
    {12, "Norwegian", "m1_Title_Norwegian", "Start", "1 Bokstav Forkortelse", "Polare", "Rate the App!"},
    {13, "Dutch", "m1_Title_Dutch", "Begin", "1-lettercode", "Polair", "Deze app beoordelen"},
    {14, "Swedish", "m1_Title_Swedish", "Start", "En-bokstavs-förkortning", "Polär", "Rate the App!"},
    {15, "Arabic", "m1_Title_English", "بدء", "الرمـز (حرف واحد)", "قطبي", "تقييم التطبيق"},
    {16, "Turkish", "m1_Title_English", "Başlat", "1-Harf", "Polar yüksüz", "Uygulamayı oyla!"},
    {17, "Danish", "m1_Title_English", "Start", "1-bogstav", "Polær", "Bedøm appen!"},
    {18, "Finnish", "m1_Title_English", "Aloita", "1 letter abbreviations", "Varaukseton hydrofiilinen", "Arvostele sovellus"},
    {19, "Greek", "m1_Title_English", "Έναρξη", "Συντομογραφία ενός γράμματος", "Υδρόφιλα", "Αξιολόγηση της εφαρμογής"},
    {20, "Hungarian", "m1_Title_English", "Indít", "Röv. (1 betű)", "Hidrofil", "Az app értékelése"},
    {21, "Polish", "m1_Title_English", "Rozpocznij", "Skrót 1-liter.", "Polarny", "Oceń aplikację"},
};

class LanguageTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.Start()); }
    GameTranslations& t() { return *app.translations; }
    LocalisedApp app;
};

TEST_F(LanguageTableTest, TwentyTwoRecordsInTableOrderWithTheirNames) {
    ASSERT_EQ(t().languages.size(), 22u);
    for (const GivenRow& row : kGivenRows) {
        ASSERT_NE(t().languages[row.index], nullptr);
        EXPECT_EQ(t().languages[row.index]->languageName, row.languageName) << "entry " << row.index;
    }
    // Address checks tie the named members to their places in the list, which the names alone
    // cannot do: a copied record would have the same name.
    EXPECT_EQ(t().languages[5], &t().chineseSimplified);
    EXPECT_EQ(t().languages[6], &t().chineseTraditional);
    EXPECT_EQ(t().languages[15], &t().arabic);
    EXPECT_EQ(t().languages[10], &t().portuguese);
    EXPECT_EQ(t().languages[21], &t().polish);
}

TEST_F(LanguageTableTest, GivenCellsStandByteForByte) {
    for (const GivenRow& row : kGivenRows) {
        const Language& record = *t().languages[row.index];
        SCOPED_TRACE(row.languageName);
        // The Arabic row holds unshaped text and still matches the built record, because the test
        // host's shaper returns its input.
        EXPECT_EQ(record.start, row.start);
        EXPECT_EQ(record.oneLetter, row.oneLetter);
        EXPECT_EQ(record.polar, row.polar);
        EXPECT_EQ(record.rateApp, row.rateApp);
        // The source tables too, before any shaping.
        EXPECT_EQ(kLanguageTable[row.index].texts->start, row.start);
        EXPECT_EQ(kLanguageTable[row.index].texts->rateApp, row.rateApp);
    }
}

TEST_F(LanguageTableTest, EachRecordHasItsTitlePicture) {
    for (const GivenRow& row : kGivenRows) {
        EXPECT_EQ(t().languages[row.index]->titleObject, app.host.scene.Find(row.titlePicture)) << row.languageName;
    }
    EXPECT_EQ(t().portuguese.titleObject, t().spanish.titleObject);
    EXPECT_EQ(t().russian.titleObject, t().english.titleObject);
    EXPECT_EQ(t().arabic.titleObject, t().english.titleObject);
    EXPECT_EQ(t().japanese.titleObject, t().english.titleObject);
    // Nine pictures serve 22 languages. Their order is not the record order: Indonesian is record
    // 4, but its picture comes last, at 8.
    ASSERT_EQ(t().titleObjects.size(), 9u);
    EXPECT_EQ(t().titleObjects[0]->name(), "m1_Title_English");
    EXPECT_EQ(t().titleObjects[8]->name(), "m1_Title_Indonesian");
}

TEST_F(LanguageTableTest, NoEmptyTextExceptTheHungarianAminoAcids) {
    for (const Language* record : t().languages) {
        int field = 0;
        // The record is passed for both parameters because the visitor walks two sets of fields in
        // step and only the first is looked at here.
        ForEachTextField(*record, *record, [&](const std::string& text, const std::string&) {
            // The exception is found by address, so the visitor must hand out references to the
            // record's own fields; with copies the empty Hungarian text would be taken for a
            // missing one and fail.
            const bool isHungarianAminoAcids = record == &t().hungarian && &text == &record->aminoAcids;
            if (isHungarianAminoAcids)
                EXPECT_TRUE(text.empty());
            else
                EXPECT_FALSE(text.empty()) << record->languageName << " field " << field;
            ++field;
        });
        EXPECT_EQ(field, kLanguageTextFieldCount);
        EXPECT_EQ(record->_divider, " ");
    }
}

// Every language has a subtitle of its own (none is left in English), and
// AllTextTest, which lists the texts from start to sound, does not show it.
TEST_F(LanguageTableTest, EveryLanguageHasItsOwnSubtitleOutsideAllTextTest) {
    EXPECT_EQ(t().english.subtitle, "Amino acid quiz");
    for (const Language* record : t().languages) {
        EXPECT_FALSE(record->subtitle.empty()) << record->languageName;
        if (record != &t().english) {
            EXPECT_NE(record->subtitle, t().english.subtitle) << record->languageName;
        }
        EXPECT_EQ(record->AllTextTest().find(record->subtitle), std::string::npos) << record->languageName;
    }
}

TEST_F(LanguageTableTest, AllTextTestOfEnglishIsNameAndEveryTextEachFollowedByASpace) {
    // The adjacent literals form one string, so the space at the end of each line separates two
    // texts. The very last space is part of the result, as each text is followed by one.
    const std::string expected =
        "English Start Continue Confirm Start Quiz Restart Language 1 Letter Codes 3 Letter Codes Names "
        "Structures Questions Answers Amino Acids Select Amino Acids New High Score! Alanine Arginine "
        "Asparagine Aspartic Acid Cysteine Glutamic Acid Glutamine Glycine Histidine Isoleucine Leucine "
        "Lysine Methionine Phenylalanine Proline Serine Threonine Tryptophan Tyrosine Valine Rate the App! "
        "Codons Codon Essential Non-Essential Conditionally Essential Side Chain Classes Neutral polar "
        "Nonpolar Basic polar Acidic polar Settings Change Language Sound ";
    EXPECT_EQ(t().english.AllTextTest(), expected);
}

TEST_F(LanguageTableTest, AllTextTestOfHungarianHasTwoSpacesWhereItsAminoAcidsTextIsEmpty) {
    const Language& hu = t().hungarian;
    const std::string all = hu.AllTextTest();
    // An empty text still adds its own space: the answers text is followed by one, the empty text
    // by a second, and then selectAminoAcids comes.
    EXPECT_NE(all.find(" " + hu.answers + "  " + hu.selectAminoAcids + " "), std::string::npos) << all;
    // rfind with start 0 can only match at the very beginning, so this tests for a prefix.
    EXPECT_EQ(all.rfind("Hungarian ", 0), 0u);
    EXPECT_EQ(all.back(), ' ');
    // The first and the last pair of spaces must be the same one. Even three spaces in a row would
    // fail, with find at n and rfind at n + 1.
    EXPECT_EQ(all.find("  "), all.rfind("  ")) << "only the empty text leaves two spaces";
}

TEST(LanguageTableEntries, TextLanguageTagsPickTheGlyphFormsOfEachScript) {
    EXPECT_EQ(TextLanguageFor("ChineseSimplified"), "zh-cn");
    EXPECT_EQ(TextLanguageFor("ChineseTraditional"), "zh-tw");
    EXPECT_EQ(TextLanguageFor("Japanese"), "ja");
    EXPECT_EQ(TextLanguageFor("Korean"), "ko");
    EXPECT_EQ(TextLanguageFor("Greek"), "el");
    EXPECT_EQ(TextLanguageFor("Hindi"), "en");
    EXPECT_EQ(TextLanguageFor(""), "en");
}

TEST(LanguageTableEntries, ButtonNameGivesTheLanguageBetweenFirstAndSecondUnderscore) {
    struct Case {
        std::string_view objectName;
        std::string_view language;
    };
    // Without a first underscore there is no language; without a second one the name runs to the
    // end. So "m5_German" gives "German", "m5_French_Button" gives "French", and "x_" gives an
    // empty name.
    const Case cases[] = {
        {"m5_German", "German"},
        {"m5_ChineseTraditional", "ChineseTraditional"},
        {"m5_French_Button", "French"},
        {"x_", ""},
        {"_Greek", "Greek"},
        {"NoUnderscore", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageNameFromButtonName(c.objectName), c.language) << c.objectName;
    for (std::size_t i = 0; i < kLanguageButtonNames.size(); ++i) {
        bool found = false;
        for (const LanguageTableEntry& entry : kLanguageTable)
            found = found || entry.languageName == LanguageNameFromButtonName(kLanguageButtonNames[i]);
        EXPECT_TRUE(found) << kLanguageButtonNames[i];
    }
}

// Marks what it shapes so that the test sees which texts went through it.
class MarkingShaper : public ArabicShaper {
public:
    // The brackets count the passes: text shaped once reads "<x>", text shaped twice "<<x>>" and
    // untouched text "x".
    std::string Shape(std::string_view text, ShapeOptions options) const override {
        if (!options.dropVowelMarks || !options.easternArabicDigits) ++wrongOptions;
        return "<" + std::string(text) + ">";
    }
    // Mutable because Shape() is const in the interface but has to count here; the count is read
    // at the end of the test.
    mutable int wrongOptions = 0;
};

TEST(ArabicShaping, EveryArabicTextAndTheArabicButtonAreShapedOnceAtBuildAndNothingElse) {
    // Declared before the app, so it is destroyed after it; the app is given its address and not a
    // copy.
    MarkingShaper shaper;
    LocalisedApp app(&shaper);
    ASSERT_TRUE(app.Start());
    GameTranslations& t = *app.translations;
    for (std::size_t i = 0; i < t.languages.size(); ++i) {
        const Language& record = *t.languages[i];
        const bool isArabic = &record == &t.arabic;
        // The record and its source entry are walked in step, which needs languages and
        // kLanguageTable to be in the same order.
        ForEachLocalisedText(record, *kLanguageTable[i].texts, [&](const std::string& text, std::string_view source) {
            const std::string expected = isArabic ? "<" + std::string(source) + ">" : std::string(source);
            EXPECT_EQ(text, expected) << record.languageName;
        });
    }
    // The name stays unshaped, since it is the key that ChangeLanguage and the stored value are
    // matched with.
    EXPECT_EQ(t.arabic.languageName, "Arabic");
    // The label of the Arabic button is shaped as well, and once only; the loop above reads
    // records and not labels, so it needs its own check.
    EXPECT_EQ(app.Text("m5_Arabic_Button_Text"), "<العربية>");
    EXPECT_EQ(shaper.wrongOptions, 0);
}

}  // namespace
}  // namespace residue::testing
