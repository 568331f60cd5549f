// The progress map on the real scene: reached from the title screen, its
// cells coloured and labelled from a seeded store, a tap on a cell opening
// the chooser on that pair, and the way back.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "../core/ControllerFixture.h"
#include "records/AnswerHistory.h"

namespace residue::testing {
namespace {

// Walks from the title screen to the map with real taps and compares what the scene then draws
// with what the store holds. Where a test seeds the store it does so before starting the app, then
// opens the map with OpenMap, whose title button exists only once start-up has settled. A pair is
// written as question type, underscore, answer type, and the helpers build the names of the cell
// and its score and time labels from that one string. Taps on cells lead to the chooser, whose two
// pagers are read back through the controller.
class ProgressMapTest : public ControllerFixture {
protected:
    // Each Ans value is a run of answers for one amino acid, 1 for right and 0 for wrong, each
    // closed by a colon. A HighScore value is right:wrong:seconds. The three pairs differ in what
    // they exercise: mixed shares, a share of zero, and a pair with answers but no best result to
    // show.
    void Seed() {
        // Name -> Structure: shares 1.0, 0.9 and 0.5 (mean 0.8), best 17 of 20 in 95 s.
        host.store.SetString("Name:Structure:Ala:Ans", "1:1:1:1:1:1:1:1:1:1:");
        // Nine right of ten, a share of 0.9, which still counts as mastered in the totals.
        host.store.SetString("Name:Structure:Arg:Ans", "1:0:1:1:1:1:1:1:1:1:");
        // Only two answers, so this amino acid pulls the mean down to 0.8 without counting as
        // mastered.
        host.store.SetString("Name:Structure:Gly:Ans", "0:1:");
        // 17 right and 3 wrong give the label 17/20, and 95 seconds give 1:35.
        host.store.SetString("Name:Structure:HighScore", "17:3:95");
        // Structure -> Name: all wrong, best 1 of 4 in 12 s.
        host.store.SetString("Structure:Name:Trp:Ans", "0:0:0:0:");
        host.store.SetString("Structure:Name:HighScore", "1:3:12");
        // Codon -> Polarity: played, but no best worth showing (seconds 0).
        host.store.SetString("Codon:Polarity:Cys:Ans", "1:0:");
        host.store.SetString("Codon:Polarity:HighScore", "1:1:0");
    }

    // Needs the app started and the title screen settled. An ASSERT that fails here leaves only
    // this helper, and the calling test goes on from there.
    void OpenMap() {
        ASSERT_TRUE(Tap("m1_Progress"));
        Settle();
        ASSERT_EQ(controller->currentMenu, kProgressMapScreen);
    }

    std::string Cell(const char* pair) { return std::string("m8_Cell_") + pair; }
    Color CellColor(const char* pair) { return Object(Cell(pair)).image()->color(); }
    std::string Label(const std::string& name) { return Object(name).text()->text(); }
    ScrollSnapRect& Questions() { return *controller->ScrollerOf(*controller->m2_Scroller_Questions); }
    ScrollSnapRect& Answers() { return *controller->ScrollerOf(*controller->m2_Scroller_Answers); }
};

// The click can be counted only with the sound on. Exactly one play shows that one tap caused one
// screen change.
TEST_F(ProgressMapTest, TheTitleScreensButtonOpensTheMapInOneTap) {
    StartAndSettle();
    TurnSoundOn();
    OpenMap();
    EXPECT_EQ(EnabledScreens(), std::vector<int>{kProgressMapScreen});
    EXPECT_TRUE(controller->backButton->activeSelf());
    EXPECT_TRUE(controller->settingsButton->activeSelf());
    EXPECT_EQ(PlaysOf("changeMenuPageButtonSound"), 1);
}

TEST_F(ProgressMapTest, CellsTakeTheSelectionScreensColourOfTheMeanShareAndTheBestResult) {
    Seed();
    StartAndSettle();
    OpenMap();
    // The mean is taken over the amino acids, not over pooled answers: (1.0 + 0.9 + 0.5) / 3 is
    // 0.8, while 20 right of 22 answers would be about 0.91.
    EXPECT_EQ(CellColor("Name_Structure"), controller->ColorDependingOnPercent((1.0f + 0.9f + 0.5f) / 3.0f));
    EXPECT_EQ(Label(Cell("Name_Structure") + "_Score"), "17/20");
    EXPECT_EQ(Label(Cell("Name_Structure") + "_Time"), "1:35");
    // The colour comes from the kept answers alone. The best result of 1 of 4 does not lift a
    // share of zero.
    EXPECT_EQ(CellColor("Structure_Name"), GameController::lightRed);
    EXPECT_EQ(Label(Cell("Structure_Name") + "_Score"), "1/4");
    EXPECT_EQ(Label(Cell("Structure_Name") + "_Time"), "0:12");
    // Played without a best result the chooser would show: coloured, unlabelled.
    EXPECT_EQ(CellColor("Codon_Polarity"), controller->ColorDependingOnPercent(0.5f));
    EXPECT_EQ(Label(Cell("Codon_Polarity") + "_Score"), "");
    EXPECT_EQ(Label(Cell("Codon_Polarity") + "_Time"), "");
    // Answers kept: 10 + 10 + 2 + 4 + 2; mastered: alanine and arginine under Name -> Structure.
    EXPECT_EQ(Label("m8_AnswersRecorded_Value"), "28");
    // Glycine at 0.5, tryptophan at 0 and cysteine at 0.5 stay out of the count. The total of 600
    // is 20 amino acids times the 30 ordered pairs of six different types.
    EXPECT_EQ(Label("m8_Mastered_Value"), "2 / 600");
}

// In Arabic, whose texts come with Eastern Arabic digits, every number the
// map shows is written in them too, the legend's percentages among them.
TEST_F(ProgressMapTest, InArabicEveryNumberOnTheMapTakesEasternArabicDigits) {
    Seed();
    host.store.SetString("currentLanguage", "Arabic");
    StartAndSettle();
    OpenMap();
    EXPECT_EQ(Label("m8_Mastered_Value"), "\u0662 / \u0666\u0660\u0660");
    EXPECT_EQ(Label("m8_AnswersRecorded_Value"), "\u0662\u0668");
    EXPECT_EQ(Label(Cell("Name_Structure") + "_Score"), "\u0661\u0667/\u0662\u0660");
    EXPECT_EQ(Label(Cell("Name_Structure") + "_Time"), "\u0661:\u0663\u0665");
    EXPECT_EQ(Label("m8_Legend_Low_Text"), "\u0660\u066A");
    EXPECT_EQ(Label("m8_Legend_High_Text"), "\u0661\u0660\u0660\u066A");
    // No label the app fills holds a Western digit (the table's own texts are
    // turned by the shaper, which this host leaves alone).
    for (const char* name : {"m8_Mastered_Value", "m8_AnswersRecorded_Value", "m8_Legend_Low_Text", "m8_Legend_High_Text"})
        EXPECT_EQ(Label(name).find_first_of("0123456789%"), std::string::npos) << name;
    // Back in English the numbers are Western again.
    translations->ChangeLanguage("English");
    controller->ShowMenu(kProgressMapScreen, false);
    EXPECT_EQ(Label("m8_Mastered_Value"), "2 / 600");
    EXPECT_EQ(Label("m8_Legend_High_Text"), "100%");
}

TEST_F(ProgressMapTest, APairNeverPlayedIsNeutralGreyWithoutLabels) {
    Seed();
    StartAndSettle();
    OpenMap();
    const Color grey = *host.scene.FindColor("notPlayedColor");
    EXPECT_EQ(CellColor("Name_1Letter"), grey);
    // Only the reverse pair, Codon to Polarity, is seeded. Grey here shows that the two directions
    // of a pair are kept apart.
    EXPECT_EQ(CellColor("Polarity_Codon"), grey);
    EXPECT_EQ(Label(Cell("Polarity_Codon") + "_Score"), "");
    // Grey is none of the share colours.
    for (float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) EXPECT_NE(controller->ColorDependingOnPercent(share), grey);
}

// A type asked and answered with itself is no quiz. The object is still found by name, but it
// carries no button and the tap on it is refused.
TEST_F(ProgressMapTest, TheDiagonalHasNoCellToTap) {
    StartAndSettle();
    OpenMap();
    for (const char* type : {"Name", "Structure", "1Letter", "3Letter", "Codon", "Polarity"}) {
        const std::string diagonal = std::string("m8_Cell_") + type + "_" + type;
        EXPECT_EQ(Object(diagonal).button(), nullptr) << diagonal;
        EXPECT_FALSE(Tap(diagonal)) << diagonal;
    }
}

TEST_F(ProgressMapTest, TheMapIsReadAfreshEachTimeItIsShown) {
    StartAndSettle();
    OpenMap();
    EXPECT_EQ(Label("m8_AnswersRecorded_Value"), "0");
    // Written while the map is already showing, so only a fresh read on the next opening can find
    // it. A single right answer is a share of 1.0, hence light green.
    host.store.SetString("3Letter:Codon:Met:Ans", "1:");
    controller->ClickBackButton();
    Settle();
    OpenMap();
    EXPECT_EQ(CellColor("3Letter_Codon"), GameController::lightGreen);
    EXPECT_EQ(Label("m8_AnswersRecorded_Value"), "1");
}

// The page numbers follow the order of types in the pagers: Name 0, Structure 1, 1Letter 2,
// 3Letter 3, Codon 4, Polarity 5.
struct CellTap {
    const char* cell;
    int questionPage;
    int answerPage;
};

class CellTapTest : public ProgressMapTest, public ::testing::WithParamInterface<CellTap> {};

TEST_P(CellTapTest, ATapOpensTheChooserOnThatPair) {
    Seed();
    StartAndSettle();
    OpenMap();
    // Counted after the map is open, so writes made by seeding, start-up or opening the map do not
    // disturb the comparison at the end.
    const int writes = host.store.setCount();
    ASSERT_TRUE(Tap(std::string("m8_Cell_") + GetParam().cell));
    Settle();
    EXPECT_EQ(controller->currentMenu, kChooserScreen);
    EXPECT_EQ(EnabledScreens(), std::vector<int>{kChooserScreen});
    EXPECT_EQ(Questions()._currentPage, GetParam().questionPage);
    EXPECT_EQ(Answers()._currentPage, GetParam().answerPage);
    // The pagers stand on those pages, their arrows and dots with them.
    EXPECT_EQ(Questions().owner().scrollArea()->content->anchoredPosition().x,
              Questions().pagePositions()[GetParam().questionPage].x);
    EXPECT_EQ(Answers().owner().scrollArea()->content->anchoredPosition().x,
              Answers().pagePositions()[GetParam().answerPage].x);
    // The next arrow is off only on the last page, 5, which the 1Letter_Polarity case reaches.
    EXPECT_EQ(host.scene.Find("m2_Scroller_Answers_Next")->button()->interactable(), GetParam().answerPage != 5);
    EXPECT_EQ(controller->m2_Scroller_Answer_Tabs[GetParam().answerPage]->image()->sprite(),
              host.scene.FindSprite("selectedPage"));
    // Opening the chooser stores nothing: the pair is stored when a quiz is set up.
    EXPECT_EQ(host.store.setCount(), writes);
}

// The first two cases mirror each other and would catch question and answer being swapped. The
// other two reach the last page of each pager.
INSTANTIATE_TEST_SUITE_P(Cells, CellTapTest,
                         ::testing::Values(CellTap{"Name_Structure", 0, 1}, CellTap{"Structure_Name", 1, 0},
                                           CellTap{"Polarity_Codon", 5, 4}, CellTap{"1Letter_Polarity", 2, 5}));

// Reads the seeded 1:3:12 through the chooser's own labels, so the map and the chooser must agree
// on the pair as well as on its result.
TEST_F(ProgressMapTest, TheChooserOpenedFromACellShowsThatPairsBestResult) {
    Seed();
    StartAndSettle();
    OpenMap();
    ASSERT_TRUE(Tap("m8_Cell_Structure_Name"));
    Settle();
    EXPECT_EQ(Label("m2_highScore_Text"), "1/4");
    EXPECT_EQ(Label("m2_highScore_Time_Text"), "0:12");
    EXPECT_TRUE(controller->m2_Trophy->activeSelf());
    // Continue then sets the quiz up for that pair, as after paging to it.
    ASSERT_TRUE(Tap("m2_Continue_Button"));
    Settle();
    EXPECT_EQ(controller->currentMenu, kSelectionScreen);
    EXPECT_EQ(controller->currentQuestionType, "Structure");
    EXPECT_EQ(controller->currentAnswerType, "Name");
}

TEST_F(ProgressMapTest, ASecondTapWhileACellLeadsAwayStartsNothing) {
    StartAndSettle();
    TurnSoundOn();
    OpenMap();
    ASSERT_TRUE(Tap("m8_Cell_Name_Codon"));
    // The result of this tap is left unchecked, since only its lack of effect matters. Had it
    // counted, the pagers would stand on 4 and 0 instead of 0 and 4, and a third click would have
    // sounded.
    Tap("m8_Cell_Codon_Name");
    Settle();
    EXPECT_EQ(Questions()._currentPage, 0);
    EXPECT_EQ(Answers()._currentPage, 4);
    EXPECT_EQ(PlaysOf("changeMenuPageButtonSound"), 2);  // the title's button and the first cell
}

// Scale, alpha and the button's state must all be back to their laid-out values, or a cell tapped
// once would come back shrunken, faint or dead. The closing tap proves that it still reacts.
TEST_F(ProgressMapTest, ACellThatLedAwayStandsAsLaidOutWhenTheMapIsShownAgain) {
    Seed();
    StartAndSettle();
    OpenMap();
    ASSERT_TRUE(Tap("m8_Cell_Name_Structure"));
    Settle();
    // Goes straight to the map instead of through the title screen, so nothing but showing the map
    // can have restored the cell.
    controller->ShowMenu(kProgressMapScreen, false);
    Settle();
    SceneObject& cell = Object("m8_Cell_Name_Structure");
    EXPECT_EQ(cell.localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(cell.image()->color().a, 1.0f);
    EXPECT_EQ(Object("m8_Cell_Name_Structure_Score").text()->color().a, 1.0f);
    EXPECT_TRUE(cell.button()->interactable());
    EXPECT_TRUE(Tap("m8_Cell_Name_Structure"));
}

TEST_F(ProgressMapTest, BackReturnsToTheTitleScreenWithItsButtonsFadedIn) {
    StartAndSettle();
    OpenMap();
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, kTitleScreen);
    EXPECT_EQ(controller->m1_Start->localScale().x, 1.0f);
    EXPECT_EQ(Object("progress_Text").text()->color().a, 1.0f);
    EXPECT_TRUE(Tap("m1_Progress"));
}

// Back from the settings must return to the screen they were opened from, not to the title screen.
TEST_F(ProgressMapTest, SettingsOpenedOnTheMapLeadBackToIt) {
    StartAndSettle();
    OpenMap();
    ASSERT_TRUE(Tap("settingsButton"));
    Settle();
    EXPECT_EQ(controller->currentMenu, kSettingsScreen);
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, kProgressMapScreen);
}

TEST_F(ProgressMapTest, AProgressTapWhileStartLeadsAwayStartsNothing) {
    StartAndSettle();
    ASSERT_TRUE(Tap("m1_Start"));
    // Sent before any frame has passed since the start tap. The chooser, where Start leads, must
    // win.
    Tap("m1_Progress");
    Settle();
    EXPECT_EQ(controller->currentMenu, kChooserScreen);
}

// Looks at the scene twice, before and after settling. activeInHierarchy is used because a button
// can be switched off through a parent while its own flag stays on.
TEST_F(ProgressMapTest, TheProgressButtonComesInWithTheStartButtonAtStartUp) {
    StartApp();
    EXPECT_FALSE(Object("m1_Progress").activeInHierarchy());
    Settle();
    EXPECT_TRUE(Object("m1_Progress").activeInHierarchy());
    EXPECT_EQ(Object("progress_Text").text()->color().a, 1.0f);
}

TEST_F(ProgressMapTest, TheMapSpeaksTheCurrentLanguage) {
    host.store.SetString("currentLanguage", "German");
    StartAndSettle();
    OpenMap();
    EXPECT_EQ(Label("m8_Title"), "Fortschritt");
    EXPECT_EQ(Label("progress_Text"), "Fortschritt");
    EXPECT_EQ(Label("m8_Key_Polarity_Text"), "Seitenkettenklassen");
    EXPECT_EQ(Label("m8_Key_1Letter_Text"), "Einbuchstabencodes");
    EXPECT_EQ(Label("m8_Questions_Text"), "Fragen");
}

// The heading down the grid's side is turned on its side where the language
// reads it so, and stands upright, one narrow column, in Japanese and Chinese;
// each language finds it as it lays it out, whatever came before.
TEST_F(ProgressMapTest, TheSideHeadingStandsUprightWhereTheLanguageWritesItInAColumn) {
    StartAndSettle();
    SceneObject& heading = Object("m8_Questions_Text");
    const Vec2 asLaidOut = heading.rectSize();
    ASSERT_GT(asLaidOut.x, asLaidOut.y);
    const std::set<std::string> upright{"Japanese", "ChineseSimplified", "ChineseTraditional"};
    for (int pass = 0; pass < 2; ++pass)
        for (const Language* language : translations->languages) {
            SCOPED_TRACE(language->languageName);
            translations->ChangeLanguage(language->languageName);
            controller->ShowMenu(kProgressMapScreen, false);
            const Vec2 size = heading.rectSize();
            if (upright.contains(language->languageName)) {
                EXPECT_EQ(heading.localEulerAngles().z, 0.0f);
                EXPECT_EQ(size.x, asLaidOut.y);
                EXPECT_EQ(size.y, asLaidOut.x);
            } else {
                EXPECT_EQ(heading.localEulerAngles().z, 90.0f);
                EXPECT_EQ(size.x, asLaidOut.x);
                EXPECT_EQ(size.y, asLaidOut.y);
            }
        }
}

// The key has texts of its own, not the chooser's headings: in every language
// each says what its sign stands for, spelt as the language spells it.
TEST_F(ProgressMapTest, TheKeyHasTextsOfItsOwnInEveryLanguage) {
    StartAndSettle();
    const std::pair<const char*, std::string LanguageFields<std::string>::*> keys[] = {
        {"m8_Key_Name_Text", &Language::keyName},           {"m8_Key_Structure_Text", &Language::keyStructure},
        {"m8_Key_1Letter_Text", &Language::keyOneLetter},   {"m8_Key_3Letter_Text", &Language::keyThreeLetter},
        {"m8_Key_Codon_Text", &Language::keyCodon},         {"m8_Key_Polarity_Text", &Language::keyPolarity},
    };
    const std::set<std::string> cjk{"ChineseSimplified", "ChineseTraditional", "Japanese"};
    for (const Language* language : translations->languages) {
        translations->ChangeLanguage(language->languageName);
        for (const auto& [label, field] : keys) {
            const std::string& text = language->*field;
            SCOPED_TRACE(language->languageName + " " + label);
            EXPECT_EQ(Label(label), text);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find("  "), std::string::npos);
            EXPECT_NE(text.front(), ' ');
            EXPECT_NE(text.back(), ' ');
            if (cjk.contains(language->languageName)) {
                EXPECT_EQ(text.find(' '), std::string::npos);
            }
        }
    }
    // The slips the chooser's headings carry stay out of the key.
    EXPECT_EQ(translations->finnish.keyOneLetter, "Yksikirjaimiset lyhenteet");
    EXPECT_EQ(translations->french.keyOneLetter, "Codes à une lettre");
    EXPECT_EQ(translations->chineseTraditional.keyOneLetter, "單字母符號");
    EXPECT_EQ(translations->norwegian.keyOneLetter, "Enbokstavskoder");
    EXPECT_EQ(translations->english.keyOneLetter, "One-letter codes");
}

}  // namespace
}  // namespace residue::testing
