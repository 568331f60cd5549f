// Choosing the language at start-up and applying a language to the screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "LocalisedApp.h"
#include "core/AminoAcid.h"
#include "i18n/LanguageTable.h"

namespace residue::testing {
namespace {

// Checks which language the app speaks after start-up, and what changes in the scene and the
// controller when another one is applied. The StartLanguage tests build their own LocalisedApp,
// because the device language and the stored value must be in place before app.Start() reads them.
// The SwitchingTest cases get an app already started, call ChangeLanguage on it and read labels,
// pictures and names back. Comparing currentLanguage with a record's address proves that it points
// into GameTranslations itself, not at a copy with equal texts.
bool MarkerShown(SceneObject& button) { return button.ImagesInChildren(true).at(2)->enabled(); }

// The language chooser marks exactly one button: the one of this language.
void ExpectOnlyMarked(LocalisedApp& app, std::string_view buttonName) {
    for (std::string_view name : kLanguageButtonNames) {
        EXPECT_EQ(MarkerShown(app.Object(name)), name != buttonName) << name;
    }
    EXPECT_EQ(app.controller->currentSelectedLanguageSquare, &app.Object(buttonName));
}

// Walks every title picture rather than only the expected one, so a picture left active from the
// language before fails as well as a missing one. Languages without their own picture are checked
// by the name of the one they borrow.
void ExpectOnlyTitleShown(LocalisedApp& app, std::string_view titleName) {
    for (std::string_view name : kTitlePictures) EXPECT_EQ(app.Object(name).activeSelf(), name == titleName) << name;
}

TEST(StartLanguage, PortugueseDeviceWithNothingStoredSpeaksPortugueseAndStoresNothing) {
    LocalisedApp app;
    app.host.device.language = "Portuguese";
    ASSERT_TRUE(app.Start());
    const Language& pt = app.translations->portuguese;
    EXPECT_EQ(app.translations->currentLanguage, &pt);
    EXPECT_EQ(app.Text("start_Text"), "Início");
    EXPECT_EQ(app.Text("questions_Text"), pt.questions);
    ExpectOnlyTitleShown(app, "m1_Title_Spanish");
    ExpectOnlyMarked(app, "m5_Portuguese");
    EXPECT_FALSE(app.host.store.HasKey("currentLanguage"));
    // HasKey covers one key only; the count of writes also rules out a write under any other key.
    EXPECT_EQ(app.host.store.setCount(), 0);
}

TEST(StartLanguage, WithNothingStoredEveryStartReadsTheDeviceLanguageAgain) {
    // Nothing is ever stored before a confirmation, so each start finds an
    // empty store and reads the device again.
    for (const char* device : {"Portuguese", "Swedish"}) {
        // A new app in each pass brings its own host and so its own empty store; one app kept for
        // both passes would not repeat a first start.
        LocalisedApp app;
        app.host.device.language = device;
        ASSERT_TRUE(app.Start());
        EXPECT_EQ(app.translations->currentLanguage->languageName, device);
        EXPECT_EQ(app.host.store.setCount(), 0);
    }
}

TEST(StartLanguage, UnsupportedDeviceLanguagesSpeakEnglishAndMarkEnglish) {
    // "Chinese" matches neither ChineseSimplified nor ChineseTraditional, and "english" differs
    // from the table's name in case only. Names are matched whole and exactly, so both end in the
    // English fallback, like the empty name.
    for (const char* device : {"Chinese", "Hindi", "Czech", "Unknown", "english", ""}) {
        SCOPED_TRACE(device);
        LocalisedApp app;
        app.host.device.language = device;
        ASSERT_TRUE(app.Start());
        EXPECT_EQ(app.translations->currentLanguage, &app.translations->english);
        EXPECT_EQ(app.Text("start_Text"), "Start");
        EXPECT_EQ(app.Text("m7_Settings_Title"), "Settings");
        ExpectOnlyTitleShown(app, "m1_Title_English");
        ExpectOnlyMarked(app, "m5_English");
        // CurrentLanguage() and the record in use may differ: for a Hindi device the controller
        // still answers "Hindi" while currentLanguage points at the English record. Code that
        // needs the language really spoken must read the record.
        EXPECT_EQ(app.controller->CurrentLanguage(), device) << "the reported name is kept as it is";
    }
}

TEST(StartLanguage, StoredGreekWinsOverAFrenchDevice) {
    LocalisedApp app;
    app.host.device.language = "French";
    app.host.store.SetString("currentLanguage", "Greek");
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(app.translations->currentLanguage, &app.translations->greek);
    EXPECT_EQ(app.Text("start_Text"), "Έναρξη");
    ExpectOnlyMarked(app, "m5_Greek");
    EXPECT_EQ(app.host.store.setCount(), 1) << "only the test's own write";
}

TEST(StartLanguage, AStoredValueThatIsNoLanguageNameSpeaksEnglishAndIsLeftAsItIs) {
    // A stored name from elsewhere, or a value of the wrong type, reads as no
    // known language; the store keeps it until the learner confirms one.
    for (const bool storedAsNumber : {false, true}) {
        SCOPED_TRACE(storedAsNumber ? "number" : "unknown name");
        LocalisedApp app;
        // A supported device language tells the two fallbacks apart: going back to the device
        // would give German, so the English record expected below means that an unusable stored
        // value still outranks the device.
        app.host.device.language = "German";
        if (storedAsNumber)
            app.host.store.SetInt("currentLanguage", 3);
        else
            app.host.store.SetString("currentLanguage", "Esperanto");
        ASSERT_TRUE(app.Start());
        EXPECT_EQ(app.translations->currentLanguage, &app.translations->english);
        EXPECT_EQ(app.Text("start_Text"), "Start");
        ExpectOnlyMarked(app, "m5_English");
        EXPECT_EQ(app.host.store.setCount(), 1) << "only the test's own write";
    }
}

// Starts the app anew for each test, so a language applied in one cannot reach the next. A failed
// ASSERT in SetUp makes GoogleTest skip the test body, which matters because t() dereferences an
// optional that is empty until Start() has filled it.
class SwitchingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.Start()); }
    GameTranslations& t() { return *app.translations; }
    LocalisedApp app;
};

TEST_F(SwitchingTest, ChangeLanguageSetsEveryLabelOfTheTable) {
    t().ChangeLanguage("German");
    const Language& de = t().german;
    // The expected texts come from the German record itself, so this checks which field reaches
    // which label and not the wording. Labels ending in 2 repeat the text of their first twin, and
    // testAllStrings_Text gets the joined result of AllTextTest().
    const std::map<std::string, std::string> expected = {
        {"start_Text", de.start},
        {"continue_Text", de.continueString},
        {"confirm_Text", de.confirm},
        {"startQuiz_Text", de.startQuiz},
        {"restart_Text", de.restart},
        {"language_Text", de.language},
        {"oneLetter_Text", de.oneLetter},
        {"oneLetter_Text2", de.oneLetter},
        {"threeLetter_Text", de.threeLetter},
        {"threeLetter_Text2", de.threeLetter},
        {"codons_Text", de.codons},
        {"codons_Text2", de.codons},
        {"name_Text", de.nameString},
        {"name_Text2", de.nameString},
        {"structure_Text", de.structure},
        {"structure_Text2", de.structure},
        {"sideChainPolarity_Text", de.sideChainClass},
        {"sideChainPolarity_Text2", de.sideChainClass},
        {"questions_Text", de.questions},
        {"answers_Text", de.answers},
        {"selectAminoAcids_Text", de.selectAminoAcids},
        {"rateApp_Text", de.rateApp},
        {"m7_Settings_Title", de.settings},
        {"m7_Settings_ChangeLanguage_Text", de.changeLanguage},
        {"m7_Settings_Sound_Text", de.sound},
        {"m7_Settings_ReduceMotion_Text", de.reduceMotion},
        {"subtitle_Text", de.subtitle},
        {"m7_Settings_Privacy_Text", de.privacyPolicy},
        {"m2_Question_Option_1_Image_Text", de.arginine},
        {"m2_Answer_Option_1_Image_Text", de.arginine},
        {"m2_Question_Option_6_Image_Text", de.basicPolar},
        {"m2_Answer_Option_6_Image_Text", de.basicPolar},
        {"testAllStrings_Text", de.AllTextTest()},
    };
    for (const auto& [label, text] : expected) EXPECT_EQ(app.Text(label), text) << label;
    EXPECT_TRUE(app.Object("testAllStrings_Text").text()->wordWrap());
    ExpectOnlyTitleShown(app, "m1_Title_German");
}

// The title's pictures hold the app's name only: the subtitle under it is a
// label in the language applied, for the languages without a picture of their
// own as much as for the others.
TEST_F(SwitchingTest, TheTitleSubtitleSpeaksEveryLanguageUnderOneWordmark) {
    const SpriteId wordmark = app.host.scene.FindSprite("wordmark");
    // Without this stop, a missing wordmark could equal the sprite of a picture that has none, and
    // the loop below would pass for the wrong reason.
    ASSERT_NE(wordmark, kNoSprite);
    for (std::string_view name : kTitlePictures) EXPECT_EQ(app.Object(name).image()->sprite(), wordmark) << name;
    for (const Language* record : t().languages) {
        t().ChangeLanguage(record->languageName);
        EXPECT_EQ(app.Text("subtitle_Text"), record->subtitle) << record->languageName;
    }
    t().ChangeLanguage("Japanese");
    EXPECT_EQ(app.Text("subtitle_Text"), "アミノ酸クイズ");
    t().ChangeLanguage("English");
    EXPECT_EQ(app.Text("subtitle_Text"), "Amino acid quiz");
}

// The settings screen's privacy link speaks every language in its own words.
TEST_F(SwitchingTest, ThePrivacyLinkSpeaksEveryLanguage) {
    for (const Language* record : t().languages) {
        t().ChangeLanguage(record->languageName);
        EXPECT_EQ(app.Text("m7_Settings_Privacy_Text"), record->privacyPolicy) << record->languageName;
        EXPECT_FALSE(record->privacyPolicy.empty()) << record->languageName;
        if (record != &t().english) {
            EXPECT_NE(record->privacyPolicy, t().english.privacyPolicy) << record->languageName;
        }
    }
}

TEST_F(SwitchingTest, AnExactCaseSensitiveNameIsNeededElseEnglish) {
    // Dutch goes first so that the English record afterwards is the result of the failed lookup:
    // "dutch" neither finds the Dutch record nor leaves the current language as it was.
    t().ChangeLanguage("Dutch");
    EXPECT_EQ(t().currentLanguage, &t().dutch);
    t().ChangeLanguage("dutch");
    EXPECT_EQ(t().currentLanguage, &t().english);
    EXPECT_EQ(app.Text("start_Text"), "Start");
}

TEST_F(SwitchingTest, AminoAcidNamesAreOverwrittenWithTheNewLanguage) {
    t().ChangeLanguage("German");
    EXPECT_EQ(app.controller->ThreeLetterCodeToAminoAcid("Trp").name, t().german.tryptophan);
    t().ChangeLanguage("French");
    const Language& fr = t().french;
    const std::map<std::string, std::string> expected = {
        {"Ala", fr.alanine},       {"Arg", fr.arginine},   {"Asn", fr.asparagine},  {"Asp", fr.asparticAcid},
        {"Cys", fr.cysteine},      {"Glu", fr.glutamicAcid}, {"Gln", fr.glutamine}, {"Gly", fr.glycine},
        {"His", fr.histidine},     {"Ile", fr.isoleucine}, {"Leu", fr.leucine},     {"Lys", fr.lysine},
        {"Met", fr.methionine},    {"Phe", fr.phenylalanine}, {"Pro", fr.proline},  {"Ser", fr.serine},
        {"Thr", fr.threonine},     {"Trp", fr.tryptophan}, {"Tyr", fr.tyrosine},    {"Val", fr.valine},
    };
    for (const auto& [code, name] : expected) {
        const AminoAcid& aa = app.controller->ThreeLetterCodeToAminoAcid(code);
        EXPECT_EQ(aa.threeLetterAbr, code);
        EXPECT_EQ(aa.name, name) << code;
    }
}

TEST_F(SwitchingTest, ArabicTurnsWrappingOffOnCachedLabelsAndEnglishTurnsItBackOn) {
    // The first switch (at start) cached the labels active then; the title
    // screen's start button was hidden at that moment.
    const std::vector<TextLabel*> cached = t().textLabels();
    // An empty list would let both loops over it pass without checking a label.
    ASSERT_FALSE(cached.empty());
    TextLabel* startLabel = app.Object("start_Text").text();
    EXPECT_EQ(std::find(cached.begin(), cached.end(), startLabel), cached.end());
    // Being outside the list, the start label keeps whatever wrapping it had through both
    // switches. The value is noted first because the test makes no claim about which it is.
    const bool startLabelWrap = startLabel->wordWrap();

    t().ChangeLanguage("Arabic");
    for (TextLabel* label : cached) EXPECT_FALSE(label->wordWrap()) << label->owner().name();
    EXPECT_EQ(startLabel->wordWrap(), startLabelWrap);
    // This label wraps even in Arabic, so it cannot be among the cached labels, which have all
    // just been checked for wrapping off.
    EXPECT_TRUE(app.Object("testAllStrings_Text").text()->wordWrap());

    t().ChangeLanguage("English");
    EXPECT_EQ(t().textLabels(), cached) << "the list is filled once";
    for (TextLabel* label : cached) EXPECT_TRUE(label->wordWrap()) << label->owner().name();
    EXPECT_EQ(startLabel->wordWrap(), startLabelWrap);
}

TEST_F(SwitchingTest, TextLanguageFollowsTheLanguageForHanGlyphForms) {
    const std::pair<const char*, const char*> cases[] = {
        {"ChineseSimplified", "zh-cn"}, {"ChineseTraditional", "zh-tw"}, {"Japanese", "ja"},
        {"Korean", "ko"},               {"Russian", "ru"},               {"Arabic", "ar"},
        {"Klingon", "en"},
    };
    for (const auto& [language, tag] : cases) {
        t().ChangeLanguage(language);
        EXPECT_EQ(app.host.scene.textLanguage(), tag) << language;
    }
}

TEST_F(SwitchingTest, LocalizedTypeNamesProgressBarTitleAndSideChainClasses) {
    t().ChangeLanguage("English");
    // Type names are matched exactly: "Name" gives "Names", while "name" and the empty string give
    // an empty text and not an English default.
    const std::pair<const char*, const char*> types[] = {
        {"Name", "Names"}, {"Structure", "Structures"}, {"1Letter", "1 Letter Codes"},
        {"3Letter", "3 Letter Codes"}, {"Codon", "Codons"}, {"Polarity", "Side Chain Classes"},
        {"name", ""}, {"", ""},
    };
    for (const auto& [type, text] : types) EXPECT_EQ(t().GetLocalizedQuestionType(type), text) << type;
    EXPECT_EQ(t().GetProgressBarTitleString("Name", "Structure"), "Names <sprite=0> Structures");
    // An unknown type leaves its side empty but keeps the sprite tag and both spaces around it, so
    // the result ends in a space.
    EXPECT_EQ(t().GetProgressBarTitleString("Name", "Other"), "Names <sprite=0> ");

    AminoAcid aa;
    const std::pair<const char*, const char*> classes[] = {
        {"polar", "Neutral polar"}, {"nonpolar", "Nonpolar"}, {"basic polar", "Basic polar"},
        {"acidic polar", "Acidic polar"}, {"Polar", ""}, {"", ""},
    };
    for (const auto& [key, text] : classes) {
        aa.sideChainPolarity = key;
        EXPECT_EQ(app.controller->GetLocalizedPolarity(aa), text) << key;
    }
    t().ChangeLanguage("Spanish");
    EXPECT_EQ(t().GetLocalizedQuestionType("1Letter"), "Código de una letra");
    // The same key now gives the Spanish text, so the answer is looked up in the language applied
    // at the time of the call; the key itself is not translated.
    aa.sideChainPolarity = "polar";
    EXPECT_EQ(app.controller->GetLocalizedPolarity(aa), "Polar");
}

}  // namespace
}  // namespace residue::testing
