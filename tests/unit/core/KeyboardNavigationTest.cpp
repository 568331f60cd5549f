// The app without a mouse: the focus order on every screen in a left-to-right
// and a right-to-left language, the main-button key on every screen, the digit
// keys in a quiz, the chooser's arrow keys, and the focus ring that shows
// only after a key moved the focus.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "core/KeyboardNavigation.h"
#include "platform/SceneGeometry.h"

namespace residue::testing {
namespace {

class KeyboardFixture : public ControllerFixture {
protected:
    void StartIn(const std::string& language) {
        host.store.SetString("currentLanguage", language);
        StartAndSettle();
        keyboard.emplace(*controller);
        ASSERT_TRUE(keyboard->Bind().empty());
        ring = host.scene.Find(KeyboardNavigation::kFocusRingName);
    }

    // A key as the host delivers it: with the frame's input, before the update.
    void Press(AppKey key) {
        keyboard->PressKey(key);
        Step(1);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            keyboard->Update();
        }
    }
    void Wait() { Step(90); }
    void Show(int screen) {
        controller->ShowMenu(screen, false);
        Wait();
    }
    std::string Focused() const {
        const SceneObject* focused = keyboard->focused();
        return focused ? focused->name() : std::string("(none)");
    }
    // What Tab visits from no focus until it comes round to the first again.
    std::vector<std::string> TabRound() {
        keyboard->PointerPressed();
        std::vector<std::string> names;
        for (int i = 0; i < 80; ++i) {
            Press(AppKey::FocusNext);
            if (!names.empty() && Focused() == names.front()) break;
            names.push_back(Focused());
        }
        return names;
    }
    bool RingShown() const { return ring && ring->activeInHierarchy(); }

    std::optional<KeyboardNavigation> keyboard;
    SceneObject* ring = nullptr;
};

// Words separated by spaces.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The buttons of a grid of rows, each row as its codes left to right; a right-to-left
// reader takes each row from its right end. `names` turns a code into its buttons.
std::vector<std::string> GridOrder(const std::vector<std::string>& rows, bool rightToLeft,
                                   std::vector<std::string> (*names)(const std::string&)) {
    std::vector<std::string> order;
    for (const std::string& row : rows) {
        std::vector<std::string> codes = Words(row);
        if (rightToLeft) std::reverse(codes.begin(), codes.end());
        for (const std::string& code : codes)
            for (const std::string& name : names(code)) order.push_back(name);
    }
    return order;
}

std::vector<std::string> TileButtons(const std::string& code) { return {"m3_" + code + "_Button", "m3_" + code + "_Toggle"}; }
std::vector<std::string> ResultBox(const std::string& code) { return {"m4_" + code}; }
std::vector<std::string> LanguageButton(const std::string& code) { return {"m5_" + code}; }
std::vector<std::string> QuickSelectButton(const std::string& kind) { return {"m3_QuickSelect_" + kind}; }

// The quick-selection rows under the tiles: the helpers, then the side-chain classes.
const std::vector<std::string> kQuickSelectRow = {"All None Weakest", "Nonpolar Polar Acidic Basic"};

const std::vector<std::string> kAminoAcidRows = {"Ala Arg Asn Asp", "Cys Glu Gln Gly", "His Ile Leu Lys",
                                                 "Met Phe Pro Ser", "Thr Trp Tyr Val"};
// The results screen's boxes, five a row.
const std::vector<std::string> kResultRows = {"Ala Arg Asn Asp Cys", "Glu Gln Gly His Ile", "Leu Lys Met Phe Pro",
                                              "Ser Thr Trp Tyr Val"};
const std::vector<std::string> kLanguageRows = {
    "English French",       "German Italian",    "Portuguese Indonesian", "Russian Korean",
    "Japanese ChineseTraditional", "ChineseSimplified Spanish", "Dutch Swedish", "Norwegian Danish",
    "Turkish Arabic",       "Finnish Greek",     "Polish Hungarian"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

struct OrderCase {
    const char* language;
    bool rightToLeft;
};

class FocusOrderTest : public KeyboardFixture, public ::testing::WithParamInterface<OrderCase> {
protected:
    void SetUp() override { StartIn(GetParam().language); }
    // The shared buttons at the bottom: back on the left, settings on the right.
    std::vector<std::string> BackAndSettings() const {
        return GetParam().rightToLeft ? std::vector<std::string>{"settingsButton", "backButton"}
                                      : std::vector<std::string>{"backButton", "settingsButton"};
    }
};

TEST_P(FocusOrderTest, TitleScreen) {
    Show(1);
    // Progress and Review share a row, the study deck and the properties quiz
    // another, each read in the language's direction; the statistics stand under them.
    const bool rtl = GetParam().rightToLeft;
    std::vector<std::string> expected{"m1_Start", rtl ? "m1_Review" : "m1_Progress", rtl ? "m1_Progress" : "m1_Review",
                                      rtl ? "m1_Properties" : "m1_Study", rtl ? "m1_Study" : "m1_Properties",
                                      "m1_Statistics", "settingsButton"};
    EXPECT_EQ(TabRound(), expected);
}

TEST_P(FocusOrderTest, StudyDeckTakesTheArrowsAndTheCardInARowThenTheToggles) {
    Show(9);
    const bool rtl = GetParam().rightToLeft;
    std::vector<std::string> expected = rtl ? std::vector<std::string>{"m9_Next", "m9_Card", "m9_Previous",
                                                                       "m9_Cover", "m9_Order"}
                                            : std::vector<std::string>{"m9_Previous", "m9_Card", "m9_Next",
                                                                       "m9_Order", "m9_Cover"};
    for (const std::string& shared : BackAndSettings()) expected.push_back(shared);
    EXPECT_EQ(TabRound(), expected);
}

TEST_P(FocusOrderTest, ProgressMapTakesItsCellsRowByRow) {
    // One row per question type, its cells the other five answer types.
    const char* types[] = {"Name", "Structure", "1Letter", "3Letter", "Codon", "Polarity"};
    std::vector<std::string> rows;
    for (const char* q : types) {
        std::string row;
        for (const char* a : types)
            if (std::string(a) != q) row += std::string(q) + "_" + a + " ";
        rows.push_back(row);
    }
    Show(8);
    EXPECT_EQ(TabRound(), Then(GridOrder(rows, GetParam().rightToLeft,
                                         [](const std::string& pair) {
                                             return std::vector<std::string>{"m8_Cell_" + pair};
                                         }),
                               Then({"m8_Statistics"}, BackAndSettings())));
}

TEST_P(FocusOrderTest, ChooserScreenOnItsFirstQuestionPage) {
    Show(2);
    // The question scroller's previous arrow is off on its first page and takes no focus.
    const std::vector<std::string> answerArrows =
        GetParam().rightToLeft ? std::vector<std::string>{"m2_Scroller_Answers_Next", "m2_Scroller_Answers_Prev"}
                               : std::vector<std::string>{"m2_Scroller_Answers_Prev", "m2_Scroller_Answers_Next"};
    EXPECT_EQ(TabRound(), Then(Then({"m2_Scroller_Questions_Next"}, answerArrows),
                               Then({"m2_Continue_Button"}, BackAndSettings())));
}

TEST_P(FocusOrderTest, SelectionScreenTakesEachTileThenItsToggle) {
    Show(3);
    const bool rtl = GetParam().rightToLeft;
    EXPECT_EQ(TabRound(), Then(Then(Then(GridOrder(kAminoAcidRows, rtl, TileButtons),
                                         GridOrder(kQuickSelectRow, rtl, QuickSelectButton)),
                                    {"m3_StartQuiz_Button"}),
                               BackAndSettings()));
}

TEST_P(FocusOrderTest, ResultsScreen) {
    controller->hasShownEndScoreTransition = true;
    Show(4);
    EXPECT_EQ(TabRound(), Then(Then(GridOrder(kResultRows, GetParam().rightToLeft, ResultBox),
                                    {"m4_Button_Restart"}),
                               BackAndSettings()));
}

TEST_P(FocusOrderTest, ResultsScreenWithMistakesTakesThePracticeButtonBetweenBackAndSettings) {
    // A quiz of Ala and Arg whose Arg was answered wrong.
    for (AminoAcid* aa : controller->aminoAcids) aa->isToBeTested = aa == &controller->ala || aa == &controller->arg;
    controller->ala.mostRecentlyCorrect = true;
    controller->roundAnswers = {{1, true}, {2, false}};
    controller->UpdateEndAminoAcidBoxes();
    controller->UpdateRecap();
    controller->hasShownEndScoreTransition = true;
    Show(4);
    const std::vector<std::string> bottomRow =
        GetParam().rightToLeft ? std::vector<std::string>{"settingsButton", "m4_Button_Practice", "backButton"}
                               : std::vector<std::string>{"backButton", "m4_Button_Practice", "settingsButton"};
    const std::vector<std::string> boxes = GetParam().rightToLeft ? std::vector<std::string>{"m4_Arg", "m4_Ala"}
                                                                  : std::vector<std::string>{"m4_Ala", "m4_Arg"};
    EXPECT_EQ(TabRound(), Then(Then(boxes, {"m4_Button_Restart"}), bottomRow));
}

TEST_P(FocusOrderTest, LanguageChooser) {
    Show(5);
    EXPECT_EQ(TabRound(), Then(GridOrder(kLanguageRows, GetParam().rightToLeft, LanguageButton),
                               {"m5_Confirm_Button", "backButton"}));
}

TEST_P(FocusOrderTest, SettingsScreenWithTheSoundOn) {
    Show(7);
    // The switch that is already on takes no press and no focus.
    ASSERT_TRUE(controller->isSoundOn);
    // The privacy link under the card, then the review settings' steppers row by row, then back.
    const bool rtl = GetParam().rightToLeft;
    std::vector<std::string> expected{"m7_Button_ChangeLanguage", "m7_Button_Sound_Off", "m7_Button_ReduceMotion",
                                      "m7_Settings_Privacy"};
    for (const char* row : {"m7_Retention", "m7_NewCards"}) {
        expected.push_back(std::string(row) + (rtl ? "_Up" : "_Down"));
        expected.push_back(std::string(row) + (rtl ? "_Down" : "_Up"));
    }
    expected.push_back("backButton");
    EXPECT_EQ(TabRound(), expected);
}

TEST_P(FocusOrderTest, QuizWithSixOptions) {
    Show(3);
    controller->currentQuestionType = "Name";
    controller->currentAnswerType = "1Letter";
    Press(AppKey::Activate);
    Wait();
    ASSERT_EQ(controller->currentMenu, 0);
    ASSERT_EQ(controller->numOfMCOptions, 6);
    const std::vector<std::string> rows = {"1 2 3", "4 5 6"};
    EXPECT_EQ(TabRound(), Then(GridOrder(rows, GetParam().rightToLeft,
                                         [](const std::string& slot) {
                                             return std::vector<std::string>{"q_MC_Option_" + slot + "_Button"};
                                         }),
                               // The bottom row: back and the hint, in reading order.
                               GetParam().rightToLeft ? std::vector<std::string>{"q_Hint", "backButton"}
                                                      : std::vector<std::string>{"backButton", "q_Hint"}));
}

TEST_P(FocusOrderTest, ShiftTabWalksTheSameRoundBackwards) {
    Show(2);
    const std::vector<std::string> forward = TabRound();
    keyboard->PointerPressed();
    std::vector<std::string> backward;
    for (std::size_t i = 0; i < forward.size(); ++i) {
        Press(AppKey::FocusPrevious);
        backward.push_back(Focused());
    }
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
}

INSTANTIATE_TEST_SUITE_P(Languages, FocusOrderTest,
                         ::testing::Values(OrderCase{"English", false}, OrderCase{"Arabic", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.language); });

class KeyboardTest : public KeyboardFixture {
protected:
    void SetUp() override { StartIn("English"); }
};

struct MainButtonCase {
    int screen;
    int after;  // the screen shown once the key's transition has run
};

class MainButtonKeyTest : public KeyboardTest, public ::testing::WithParamInterface<MainButtonCase> {};

TEST_P(MainButtonKeyTest, ReturnPressesTheScreensMainButton) {
    controller->hasShownEndScoreTransition = true;  // the results screen as after its entrance
    Show(GetParam().screen);
    Press(AppKey::Activate);
    Wait();
    EXPECT_EQ(controller->currentMenu, GetParam().after);
    // The main button needs no focus: the ring stays away.
    EXPECT_FALSE(RingShown());
}

// Start, Continue, Start Quiz, Restart and Confirm; the quiz, settings and progress screens have none.
INSTANTIATE_TEST_SUITE_P(Screens, MainButtonKeyTest,
                         ::testing::Values(MainButtonCase{1, 2}, MainButtonCase{2, 3}, MainButtonCase{3, 0},
                                           MainButtonCase{4, 0}, MainButtonCase{5, 1}, MainButtonCase{7, 7},
                                           MainButtonCase{0, 0}, MainButtonCase{8, 8}));

TEST_F(KeyboardTest, ASecondReturnDuringTheExitTransitionDoesNothing) {
    Press(AppKey::Activate);
    Press(AppKey::Activate);  // the start button is on its way out and takes no press
    Wait();
    EXPECT_EQ(controller->currentMenu, 2);
}

TEST_F(KeyboardTest, ReturnWaitsForTheMainButtonToComeIn) {
    // A start button not grown in yet is not there to press.
    controller->ShowMenu(1, false);
    controller->m1_Start->SetLocalScale({0.0f, 0.0f, 0.0f});
    keyboard->PressKey(AppKey::Activate);
    Wait();
    EXPECT_EQ(controller->currentMenu, 1);
}

TEST_F(KeyboardTest, ReturnPressesTheFocusedControlInsteadOfTheMainButton) {
    Show(3);
    Press(AppKey::FocusNext);
    Press(AppKey::FocusNext);
    ASSERT_EQ(Focused(), "m3_Ala_Toggle");
    Press(AppKey::Activate);
    Wait();
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_FALSE(controller->ala.isToBeTested);
    EXPECT_EQ(host.store.GetInt(controller->GetPreviousAminoAcidActivityKey(controller->ala), 1), 0);
    EXPECT_EQ(Focused(), "m3_Ala_Toggle");
}

TEST_F(KeyboardTest, DigitsAnswerWithTheOptionInThatSlot) {
    Show(3);
    controller->currentQuestionType = "Name";
    controller->currentAnswerType = "Structure";
    for (AminoAcid* aa : controller->aminoAcids) aa->isToBeTested = aa->threeLetterAbr == "Gly" || aa->threeLetterAbr == "Trp";
    Press(AppKey::Activate);
    Wait();
    ASSERT_EQ(controller->currentMenu, 0);
    ASSERT_EQ(controller->numOfMCOptions, 4);
    // A slot the layout does not use does nothing.
    Press(AppKey::Option5);
    Press(AppKey::Option6);
    Step(30);
    EXPECT_EQ(controller->correctVal + controller->incorrectVal, 0);

    const AppKey keys[] = {AppKey::Option1, AppKey::Option2, AppKey::Option3, AppKey::Option4};
    for (int question = 1; question <= 2; ++question) {
        int right = 0;
        for (int slot = 1; slot <= 4; ++slot)
            if (controller->McOption(slot) == controller->question) right = slot;
        ASSERT_GT(right, 0);
        Press(keys[right - 1]);
        Press(keys[right % 4]);  // a second answer while the first is judged counts for nothing
        Step(90);
        EXPECT_EQ(controller->correctVal, question);
    }
    EXPECT_EQ(controller->incorrectVal, 0);
    EXPECT_EQ(controller->currentMenu, 4);
}

TEST_F(KeyboardTest, DigitsOutsideAQuizDoNothing) {
    Show(3);
    Press(AppKey::Option1);
    Wait();
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_FALSE(controller->isShowingAminoAcidInfo);
}

TEST_F(KeyboardTest, ArrowsTurnTheChoosersScrollers) {
    Show(2);
    const ScrollSnapRect& questions = *controller->ScrollerOf(*controller->m2_Scroller_Questions);
    const ScrollSnapRect& answers = *controller->ScrollerOf(*controller->m2_Scroller_Answers);
    ASSERT_EQ(questions._currentPage, 0);
    ASSERT_EQ(answers._currentPage, 1);

    Press(AppKey::Left);  // already on the first page
    EXPECT_EQ(questions._currentPage, 0);
    EXPECT_EQ(Focused(), "m2_Scroller_Questions");
    Press(AppKey::Right);
    EXPECT_EQ(questions._currentPage, 1);
    Press(AppKey::Down);
    EXPECT_EQ(Focused(), "m2_Scroller_Answers");
    Press(AppKey::Right);
    Press(AppKey::Right);
    EXPECT_EQ(answers._currentPage, 3);
    EXPECT_EQ(questions._currentPage, 1);
    Press(AppKey::Up);
    Press(AppKey::Left);
    EXPECT_EQ(questions._currentPage, 0);
    EXPECT_EQ(answers._currentPage, 3);
    for (int i = 0; i < 8; ++i) Press(AppKey::Right);
    EXPECT_EQ(questions._currentPage, 5);

    // Continue with the pair on display.
    Step(30);
    keyboard->PointerPressed();
    Press(AppKey::Activate);
    Wait();
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_EQ(host.store.GetString("currentQuestionType"), "Polarity");
    EXPECT_EQ(host.store.GetString("currentAnswerType"), "3Letter");
}

TEST_F(KeyboardTest, ArrowsTurnTheScrollerWhoseArrowHasTheFocus) {
    Show(2);
    Press(AppKey::FocusNext);
    Press(AppKey::FocusNext);
    ASSERT_EQ(Focused(), "m2_Scroller_Answers_Prev");
    Press(AppKey::Right);
    EXPECT_EQ(controller->ScrollerOf(*controller->m2_Scroller_Answers)->_currentPage, 2);
    EXPECT_EQ(controller->ScrollerOf(*controller->m2_Scroller_Questions)->_currentPage, 0);
    EXPECT_EQ(Focused(), "m2_Scroller_Answers");
}

TEST_F(KeyboardTest, AFocusedScrollerIsRingedAroundThePageItShows) {
    Show(2);
    Press(AppKey::Down);
    Press(AppKey::Right);
    Step(30);  // the glide to the 1-letter page ends
    ASSERT_TRUE(RingShown());
    const SceneObject& card = Object("m2_Answer_Option_3");
    const Vec2 centre = WorldCentre(*ring), cardCentre = WorldCentre(card);
    EXPECT_NEAR(centre.x, cardCentre.x, 0.5f);
    EXPECT_NEAR(centre.y, cardCentre.y, 0.5f);
    EXPECT_NEAR(WorldSize(*ring).x, WorldSize(card).x + 2.0f * KeyboardNavigation::kFocusRingMargin, 0.5f);
}

TEST_F(KeyboardTest, ArrowsElsewhereDoNothing) {
    Show(3);
    for (AppKey key : {AppKey::Left, AppKey::Right, AppKey::Up, AppKey::Down}) Press(key);
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(controller->currentMenu, 3);
}

TEST_F(KeyboardTest, TheRingShowsOnlyAfterAKeyMovedTheFocusAndLiesOverItsControl) {
    Show(2);
    EXPECT_FALSE(RingShown());
    Press(AppKey::FocusNext);
    ASSERT_TRUE(RingShown());
    const SceneObject& arrow = Object("m2_Scroller_Questions_Next");
    const Vec2 centre = WorldCentre(*ring), arrowCentre = WorldCentre(arrow);
    const Vec2 size = WorldSize(*ring), arrowSize = WorldSize(arrow);
    const float margin = KeyboardNavigation::kFocusRingMargin;
    EXPECT_NEAR(centre.y, arrowCentre.y, 0.01f);
    EXPECT_NEAR(size.y, arrowSize.y + 2.0f * margin, 0.01f);
    // The margin on the left; on the right the arrow nearly touches the edge, and the ring stops inside it.
    EXPECT_NEAR(centre.x - size.x / 2.0f, arrowCentre.x - arrowSize.x / 2.0f - margin, 0.01f);
    EXPECT_NEAR(centre.x + size.x / 2.0f,
                std::min(arrowCentre.x + arrowSize.x / 2.0f + margin,
                         Scene::kReferenceWidth / 2.0f - KeyboardNavigation::kFocusRingEdgeInset),
                0.01f);
    // A pointer press takes the ring away.
    keyboard->PointerPressed();
    Step(1);
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(Focused(), "(none)");
}

TEST_F(KeyboardTest, TheRingFollowsATiltedControl) {
    Show(3);
    Press(AppKey::Activate);
    Wait();
    ASSERT_EQ(controller->currentMenu, 0);
    Press(AppKey::FocusNext);
    ASSERT_EQ(Focused(), "q_MC_Option_1_Button");
    const SceneObject& option = Object("q_MC_Option_1_Button");
    ASSERT_NE(option.WorldRotation(), 0.0f);
    EXPECT_NEAR(ring->WorldRotation(), option.WorldRotation(), 0.01f);
}

TEST_F(KeyboardTest, ACoveredControlLosesTheRingUntilItIsUncovered) {
    Show(3);
    Press(AppKey::FocusNext);
    ASSERT_EQ(Focused(), "m3_Ala_Button");
    Press(AppKey::Activate);  // opens the information panel over the tiles
    Wait();
    ASSERT_TRUE(controller->isShowingAminoAcidInfo);
    EXPECT_FALSE(RingShown());
    // Return now goes to the screen's start button no more than a tap could: it is covered.
    controller->ClickMoreInfoButtonCancel();
    Wait();
    EXPECT_TRUE(RingShown());
    EXPECT_EQ(Focused(), "m3_Ala_Button");
}

// An option ringed and answered, by Return on it or by a digit: the next
// question comes in with no option ringed, and Tab starts from the first again.
TEST_F(KeyboardTest, AnAnsweredQuestionTakesTheRingOffItsOptions) {
    Show(3);
    Press(AppKey::Activate);
    Wait();
    ASSERT_EQ(controller->currentMenu, 0);
    for (const bool byReturn : {true, false}) {
        Press(AppKey::FocusNext);
        Press(AppKey::FocusNext);
        ASSERT_EQ(Focused(), "q_MC_Option_2_Button");
        const int question = controller->currentQuestionNum;
        Press(byReturn ? AppKey::Activate : AppKey::Option4);
        for (int frame = 0; frame < 200 && !(controller->canClickOption && controller->currentQuestionNum > question);
             ++frame) {
            Step(1);
            EXPECT_FALSE(RingShown()) << "a ring during the feedback, frame " << frame;
        }
        ASSERT_EQ(controller->currentQuestionNum, question + 1);
        Step(3);
        EXPECT_FALSE(RingShown());
        EXPECT_EQ(Focused(), "(none)");
        Press(AppKey::FocusNext);
        EXPECT_EQ(Focused(), "q_MC_Option_1_Button");
        keyboard->PointerPressed();
    }
}

// Around a button in a corner of the screen the whole ring stays on the canvas.
TEST_F(KeyboardTest, TheRingAroundACornerButtonStaysOnTheCanvas) {
    Show(2);
    for (const char* corner : {"settingsButton", "backButton"}) {
        for (int i = 0; i < 40 && Focused() != corner; ++i) Press(AppKey::FocusNext);
        ASSERT_EQ(Focused(), corner);
        const Vec2 centre = WorldCentre(*ring), size = WorldSize(*ring);
        EXPECT_GE(centre.y - size.y / 2.0f, -Scene::kReferenceHeight / 2.0f + 1.0f) << corner << ": cut off at the bottom";
        EXPECT_GE(centre.x - size.x / 2.0f, -Scene::kReferenceWidth / 2.0f + 1.0f) << corner << ": cut off at the left";
        EXPECT_LE(centre.x + size.x / 2.0f, Scene::kReferenceWidth / 2.0f - 1.0f) << corner << ": cut off at the right";
        // Still around the button: no side of it left outside the ring.
        const SceneObject& button = Object(corner);
        const Vec2 buttonCentre = WorldCentre(button), buttonSize = WorldSize(button);
        EXPECT_LE(centre.x - size.x / 2.0f, buttonCentre.x - buttonSize.x / 2.0f) << corner;
        EXPECT_GE(centre.x + size.x / 2.0f, buttonCentre.x + buttonSize.x / 2.0f) << corner;
        EXPECT_GE(centre.y + size.y / 2.0f, buttonCentre.y + buttonSize.y / 2.0f) << corner;
    }
}

}  // namespace
}  // namespace residue::testing
