// The quiz-type chooser on the real scene: restored from the stored pair,
// kept from equal types on continue, its best-result line and its layout.

#include <gtest/gtest.h>

#include <optional>

#include "../core/ControllerFixture.h"
#include "records/ProgressSummary.h"

namespace residue::testing {
namespace {

// Both pagers carry the types in the same order, and the tests speak in page numbers: 0 is Name, 1
// Structure, 3 3Letter, 4 Codon and 5 Polarity. SetPage jumps without a glide, so a page that
// moves after it was moved by the code under test.
class QuizTypeChooserTest : public ControllerFixture {
protected:
    ScrollSnapRect& Questions() { return *controller->ScrollerOf(*controller->m2_Scroller_Questions); }
    ScrollSnapRect& Answers() { return *controller->ScrollerOf(*controller->m2_Scroller_Answers); }
    // This is the position of the content, not of a page, so it compares directly with
    // pagePositions(), which holds where the content must sit to show a page.
    float ContainerX(const ScrollSnapRect& scroller) {
        return scroller.owner().scrollArea()->content->anchoredPosition().x;
    }
    void OpenChooser() {
        controller->ShowMenu(2, false);
        Settle();
    }
};

// An empty optional means the key is not written at all, which is how a fresh install looks; the
// two numbers are the pages expected after the start.
struct StoredPair {
    std::optional<std::string> question;
    std::optional<std::string> answer;
    int questionPage;
    int answerPage;
};

class RestoredPairTest : public QuizTypeChooserTest, public ::testing::WithParamInterface<StoredPair> {};

// The chooser is never opened here: the pages must already stand on the stored pair after the
// start. The keys therefore have to be written before StartAndSettle.
TEST_P(RestoredPairTest, ChooserOpensOnTheStoredPair) {
    const StoredPair& pair = GetParam();
    if (pair.question) host.store.SetString("currentQuestionType", *pair.question);
    if (pair.answer) host.store.SetString("currentAnswerType", *pair.answer);
    StartAndSettle();
    EXPECT_EQ(Questions()._currentPage, pair.questionPage);
    EXPECT_EQ(Answers()._currentPage, pair.answerPage);
    // An instant jump: the content already sits on the page and nothing clicked.
    EXPECT_EQ(ContainerX(Questions()), Questions().pagePositions()[pair.questionPage].x);
    EXPECT_EQ(ContainerX(Answers()), Answers().pagePositions()[pair.answerPage].x);
    EXPECT_TRUE(host.audio.plays().empty());
    // The stored names are taken as they are, known or not.
    EXPECT_EQ(controller->currentQuestionType, pair.question.value_or(""));
    // The page falls back but the name does not: a stored "Sideways" shows page 1, while
    // currentAnswerType stays "Sideways", and with nothing stored it stays empty.
    EXPECT_EQ(controller->currentAnswerType, pair.answer.value_or(""));
    // The arrows and the page dots show the restored pages.
    EXPECT_EQ(controller->scene().Find("m2_Scroller_Questions_Prev")->button()->interactable(), pair.questionPage != 0);
    EXPECT_EQ(controller->scene().Find("m2_Scroller_Answers_Next")->button()->interactable(), pair.answerPage != 5);
    const SpriteId selected = host.scene.FindSprite("selectedPage");
    EXPECT_EQ(controller->m2_Scroller_Answer_Tabs[pair.answerPage]->image()->sprite(), selected);
    EXPECT_EQ(controller->m2_Scroller_Questions_Tabs[pair.questionPage]->image()->sprite(), selected);
}

// The question falls back to page 0 and the answer to page 1, so two missing or unknown names
// still give a pair of different types. Names match by exact case: "structure" is not Structure,
// so the question shows page 0, not 1.
INSTANTIATE_TEST_SUITE_P(
    Stored, RestoredPairTest,
    ::testing::Values(StoredPair{std::nullopt, std::nullopt, 0, 1},  // fresh install: Name -> Structure
                      StoredPair{"Codon", "Name", 4, 0}, StoredPair{"Polarity", "3Letter", 5, 3},
                      StoredPair{"Name", "Sideways", 0, 1},  // not a name this app writes: Structure
                      StoredPair{"structure", std::nullopt, 0, 1}));

TEST_F(QuizTypeChooserTest, FreshInstallShowsNoBestResult) {
    StartAndSettle();
    OpenChooser();
    EXPECT_FALSE(controller->m2_Trophy->activeSelf());
    EXPECT_EQ(controller->m2_highScore_Text->text()->text(), "");
}

struct EqualTypes {
    int page;
    int answerAfter;
};

class EqualTypesTest : public QuizTypeChooserTest, public ::testing::WithParamInterface<EqualTypes> {};

// SetPage jumps without a glide, so a glide seen after the call was started by it. No frames are
// run after the call: _currentPage already names the target when the glide begins.
TEST_P(EqualTypesTest, EqualTypesMoveTheAnswerOn) {
    StartAndSettle();
    Questions().SetPage(GetParam().page);
    Answers().SetPage(GetParam().page);
    EXPECT_TRUE(controller->AutoChangeAnswerOptionMenu2());
    EXPECT_EQ(Answers()._currentPage, GetParam().answerAfter);
    EXPECT_TRUE(Answers().isGliding());
    EXPECT_EQ(Questions()._currentPage, GetParam().page);
}

// The answer moves one page on, except from page 5, the last, where it goes back to 4.
INSTANTIATE_TEST_SUITE_P(Pages, EqualTypesTest,
                         ::testing::Values(EqualTypes{0, 1}, EqualTypes{1, 2}, EqualTypes{2, 3}, EqualTypes{3, 4},
                                           EqualTypes{4, 5}, EqualTypes{5, 4}));

TEST_F(QuizTypeChooserTest, DifferentTypesAreLeftAlone) {
    StartAndSettle();
    Questions().SetPage(2);
    Answers().SetPage(4);
    EXPECT_FALSE(controller->AutoChangeAnswerOptionMenu2());
    EXPECT_EQ(Answers()._currentPage, 4);
    EXPECT_FALSE(Answers().isGliding());
}

// The test notes the first frame on which the answer aims at page 4 and the first on which screen
// 3 is up. Comparing the two leaves the button's own fade out of the measured wait.
TEST_F(QuizTypeChooserTest, ContinueOnEqualTypesGlidesThenConfiguresAfterTheWait) {
    StartAndSettle();
    OpenChooser();
    Questions().SetPage(5);
    Answers().SetPage(5);
    ASSERT_TRUE(Tap("m2_Continue_Button"));
    // -1 stands for not seen yet. The loop ends after 60 frames even if the screen never comes,
    // and the asserts below then stop the test before the difference is taken.
    int changedAt = -1, shownAt = -1;
    for (int frame = 1; frame <= 60 && shownAt < 0; ++frame) {
        Frames(1);
        if (changedAt < 0 && Answers()._currentPage == 4) changedAt = frame;
        if (controller->currentMenu == 3) shownAt = frame;
    }
    ASSERT_GT(changedAt, 0);
    ASSERT_GT(shownAt, 0);
    // 0.55 x 30 is 16.5 frames, so the wait is over on the 17th.
    EXPECT_EQ(shownAt - changedAt, 17);  // 0.55 s at 30 frames per second
    EXPECT_EQ(host.store.GetString("currentQuestionType"), "Polarity");
    EXPECT_EQ(host.store.GetString("currentAnswerType"), "Codon");
    EXPECT_EQ(controller->currentAnswerType, "Codon");
    Settle();
    EXPECT_EQ(ContainerX(Answers()), Answers().pagePositions()[4].x);  // the glide was seen to its end
}

// What the learner may do to the pages while Continue's move runs.
struct PageInput {
    // Becomes part of the test's name. Of the next two fields one is set and the other is null,
    // and the test branches on `arrow`.
    const char* name;
    const char* arrow;    // an arrow tapped, or
    const char* dragged;  // a scroller dragged to the right, back by more than a page
};

class InputDuringContinueTest : public QuizTypeChooserTest,
                                public ::testing::WithParamInterface<std::tuple<PageInput, int>> {};

// Continue on Name and Name: the answer glides to Structure, and whatever the
// learner then does to the pages, 1 to 20 frames later, the pair that is
// stored and asked is Name -> Structure.
TEST_P(InputDuringContinueTest, ThePairStandsOnceContinueIsTaken) {
    const auto [input, delay] = GetParam();
    StartAndSettle();
    OpenChooser();
    Questions().SetPage(0);
    Answers().SetPage(0);
    ASSERT_TRUE(Tap("m2_Continue_Button"));
    // The count starts at the tap, so a delay of 1 falls within the button's 0.1 s fade, which
    // lasts three frames, before Continue has acted.
    Frames(delay);
    if (input.arrow) {
        Tap(input.arrow);
    } else {
        ScrollArea& area = *Object(input.dragged).scrollArea();
        area.BeginDrag({{0, 0}, {}});
        // Four moves of 300 units, one frame apart, add up to 1200. The finger stays down for four
        // frames, so a late drag can overlap the end of the wait.
        for (int step = 0; step < 4; ++step) {
            area.Drag({{0, 0}, {300, 0}});
            Frames(1);
        }
        area.EndDrag({{0, 0}, {}});
    }
    Frames(60);
    ASSERT_EQ(controller->currentMenu, 3);
    EXPECT_EQ(host.store.GetString("currentQuestionType"), "Name");
    EXPECT_EQ(host.store.GetString("currentAnswerType"), "Structure");
    EXPECT_EQ(controller->currentQuestionType, "Name");
    EXPECT_EQ(controller->currentAnswerType, "Structure");
    // Neither pager was left where a finger pushed it.
    Settle();
    EXPECT_EQ(ContainerX(Questions()), Questions().pagePositions()[0].x);
    EXPECT_EQ(ContainerX(Answers()), Answers().pagePositions()[1].x);
    // The pages turn again once the move is over.
    controller->ShowMenu(2, false);
    Settle();
    // The answer stands on page 1, so one step must lead to 2; input that stayed blocked after the
    // move would fail the assert.
    ASSERT_TRUE(Tap("m2_Scroller_Answers_Next"));
    EXPECT_EQ(Answers()._currentPage, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputDuringContinueTest,
    ::testing::Combine(::testing::Values(PageInput{"AnswersPrevious", "m2_Scroller_Answers_Prev", nullptr},
                                         PageInput{"AnswersNext", "m2_Scroller_Answers_Next", nullptr},
                                         PageInput{"QuestionsNext", "m2_Scroller_Questions_Next", nullptr},
                                         PageInput{"AnswersDragged", nullptr, "m2_Scroller_Answers"},
                                         PageInput{"QuestionsDragged", nullptr, "m2_Scroller_Questions"}),
                       ::testing::Values(1, 4, 10, 18, 20)),
    [](const ::testing::TestParamInfo<InputDuringContinueTest::ParamType>& param) {
        return std::string(std::get<0>(param.param).name) + "After" + std::to_string(std::get<1>(param.param));
    });

// Back or settings while Continue's move runs: the learner stays where they
// went, and nothing is configured or stored.
struct LeavingInput {
    const char* name;
    bool back;  // else the settings button
    int expectedScreen;
};

class LeavingDuringContinueTest : public QuizTypeChooserTest,
                                  public ::testing::WithParamInterface<std::tuple<LeavingInput, int>> {};

// Both pagers start on page 2, so Continue has to begin a move. Leaving must drop what is still
// pending, and a second Continue must then work from whatever pages the first one left.
TEST_P(LeavingDuringContinueTest, LeavingCancelsTheMove) {
    const auto [leaving, delay] = GetParam();
    StartAndSettle();
    OpenChooser();
    Questions().SetPage(2);
    Answers().SetPage(2);
    ASSERT_TRUE(Tap("m2_Continue_Button"));
    Frames(delay);
    if (leaving.back)
        controller->ClickBackButton();
    else
        ASSERT_TRUE(Tap("settingsButton"));
    // These frames run well past the moment the wait would have ended, so a pending step that
    // survived would change the screen or write the keys.
    Frames(60);
    EXPECT_EQ(controller->currentMenu, leaving.expectedScreen);
    EXPECT_FALSE(host.store.HasKey("currentQuestionType"));
    EXPECT_FALSE(host.store.HasKey("currentAnswerType"));
    // Coming back, Continue works as before.
    controller->ShowMenu(2, false);
    Settle();
    ASSERT_TRUE(Tap("m2_Continue_Button"));
    Frames(60);
    EXPECT_EQ(controller->currentMenu, 3);
    // The pair itself depends on whether the answer had moved before the learner left, so the
    // check asks just that the two types differ.
    EXPECT_NE(host.store.GetString("currentQuestionType"), host.store.GetString("currentAnswerType"));
}

// The longest delay, 16 frames, is still shorter than the 17-frame wait, so Continue cannot have
// configured the quiz before the learner leaves.
INSTANTIATE_TEST_SUITE_P(
    Leaving, LeavingDuringContinueTest,
    ::testing::Combine(::testing::Values(LeavingInput{"Back", true, 1}, LeavingInput{"Settings", false, 7}),
                       ::testing::Values(1, 3, 8, 16)),
    [](const ::testing::TestParamInfo<LeavingDuringContinueTest::ParamType>& param) {
        return std::string(std::get<0>(param.param).name) + "After" + std::to_string(std::get<1>(param.param));
    });

// Calls SetQuizParameters directly, without the move that Continue makes first, so the refusal of
// equal types is shown to be its own.
TEST_F(QuizTypeChooserTest, EqualPagesAreNeverStoredAsAPair) {
    StartAndSettle();
    OpenChooser();
    Questions().SetPage(3);
    Answers().SetPage(3);
    EXPECT_FALSE(controller->SetQuizParameters());
    EXPECT_FALSE(host.store.HasKey("currentQuestionType"));
    EXPECT_FALSE(host.store.HasKey("currentAnswerType"));
}

// A store from a version that let equal types through: it loads, its rows of
// such pairs are shown nowhere and counted nowhere, and none is removed.
TEST_F(QuizTypeChooserTest, StoredRowsOfEqualTypesLoadAndAreIgnored) {
    host.store.SetString("currentQuestionType", "Name");
    host.store.SetString("currentAnswerType", "Name");
    host.store.SetString("Name:Name:HighScore", "5:0:30");
    host.store.SetString("Name:Name:Ala:Ans", "1:1:1:");
    host.store.SetInt("Name:Name:Gly:SetActive", 0);
    host.store.SetString("Codon:Codon:HighScore", "9:1:50");
    StartAndSettle();
    OpenChooser();
    EXPECT_EQ(Questions()._currentPage, 0);
    EXPECT_EQ(Answers()._currentPage, 0);
    EXPECT_FALSE(controller->m2_Trophy->activeSelf());
    EXPECT_EQ(controller->m2_highScore_Text->text()->text(), "");
    const StoredProgress progress = ReadStoredProgress(host.store);
    EXPECT_TRUE(progress.histories.empty());
    EXPECT_TRUE(progress.bestResults.empty());
    ASSERT_TRUE(Tap("m2_Continue_Button"));
    Frames(60);
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_EQ(controller->currentAnswerType, "Structure");
    EXPECT_TRUE(ThreeLetterCodeToAminoAcid(controller->aminoAcids, "Gly").isToBeTested);  // Name:Name's row unread
    EXPECT_EQ(host.store.GetString("Name:Name:HighScore"), "5:0:30");
    EXPECT_EQ(host.store.GetString("Codon:Codon:HighScore"), "9:1:50");
}

TEST_F(QuizTypeChooserTest, ContinueOnDifferentTypesGoesOnAtOnce) {
    StartAndSettle();
    OpenChooser();
    Questions().SetPage(4);
    Answers().SetPage(5);
    ASSERT_TRUE(Tap("m2_Continue_Button"));
    Frames(5);  // the button's 0.1 s fade, its closing frame and the screen change
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_EQ(host.store.GetString("currentQuestionType"), "Codon");
    EXPECT_EQ(host.store.GetString("currentAnswerType"), "Polarity");
}

TEST_F(QuizTypeChooserTest, BestResultLineFollowsEveryPageChangeAsItStarts) {
    host.store.SetString("Name:Codon:HighScore", "12:3:95");
    StartAndSettle();
    OpenChooser();
    EXPECT_FALSE(controller->m2_Trophy->activeSelf());
    // From page 1 three steps lead to page 4. Nothing settles in between, so the line must be
    // refreshed when a step starts and not when its glide ends.
    for (int step = 0; step < 3; ++step) Answers().NextScreen();  // Structure -> Codon
    EXPECT_TRUE(controller->m2_Trophy->activeSelf());
    // 12 and 3 from the row give 12 out of 15, and 95 seconds read as 1:35.
    EXPECT_EQ(controller->m2_highScore_Text->text()->text(), "12/15");
    EXPECT_EQ(controller->m2_highScore_Time_Text->text()->text(), "1:35");
    Questions().NextScreen();  // Structure -> Codon
    EXPECT_FALSE(controller->m2_Trophy->activeSelf());
    EXPECT_EQ(controller->m2_highScore_Text->text()->text(), "");
}

TEST_F(QuizTypeChooserTest, ArrowTapsTurnThePagesWithTheirClick) {
    StartAndSettle();
    OpenChooser();
    controller->isSoundOn = true;
    host.audio.ClearPlays();
    ASSERT_TRUE(Tap("m2_Scroller_Questions_Next"));
    ASSERT_TRUE(Tap("m2_Scroller_Answers_Prev"));
    Settle();
    EXPECT_EQ(Questions()._currentPage, 1);
    EXPECT_EQ(Answers()._currentPage, 0);
    EXPECT_EQ(PlaysOf("changeScrollerPageButtonSound"), 2);
    // On the first page the previous arrow takes no tap.
    EXPECT_FALSE(Tap("m2_Scroller_Answers_Prev"));
}

TEST_F(QuizTypeChooserTest, ContentOfEveryPageShowsItsTypeAndAnExample) {
    StartAndSettle();
    const char* examples[] = {"m2_Question_Option_3_Image_Text", "m2_Question_Option_4_Image_Text",
                              "m2_Question_Option_5_Image_Text", "m2_Answer_Option_5_Image_Text"};
    for (const char* name : examples) EXPECT_FALSE(Object(name).text()->text().empty()) << name;
    // Option numbers start at 1 where pages start at 0: option 1 is the Name page and option 6 the
    // Polarity page.
    EXPECT_EQ(Object("m2_Question_Option_1_Image_Text").text()->text(), "Arginine");
    // Arginine on every page: its class is basic polar.
    EXPECT_EQ(Object("m2_Question_Option_6_Image_Text").text()->text(), "Basic polar");
    EXPECT_EQ(Object("m2_Answer_Option_6_Image_Text").text()->text(), "Basic polar");
    EXPECT_NE(Object("m2_Question_Option_2_Image").image()->sprite(), kNoSprite);
}

// Where the shown card, its neighbour and the arrows land on the canvas.
struct Window {
    int width;
    int height;
};

class ChooserLayoutTest : public QuizTypeChooserTest, public ::testing::WithParamInterface<Window> {};

TEST_P(ChooserLayoutTest, ShownCardIsCentredWithItsNeighbourAndBothArrowsOnTheCanvas) {
    // The size must be set before the start, so that the scene is laid out for this window.
    host.device.width = GetParam().width;
    host.device.height = GetParam().height;
    StartAndSettle();
    OpenChooser();
    const float halfWidth = Scene::kReferenceWidth / 2.0f;
    for (ScrollSnapRect* scroller : {&Questions(), &Answers()}) {
        SceneObject& content = *scroller->owner().scrollArea()->content;
        const SceneObject& shown = *content.child(scroller->_currentPage);
        const SceneObject& neighbour = *content.child(scroller->_currentPage + 1);
        EXPECT_NEAR(shown.position().x, 0.0f, 0.5f);
        // The neighbour's visible left edge is its centre less half its width plus the 40-unit
        // margin. It must lie more than 40 units inside the canvas edge, so that a strip of the
        // card shows.
        const float neighbourLeft = neighbour.position().x - neighbour.rectSize().x / 2.0f + 40.0f;  // the card's margin
        EXPECT_LT(neighbourLeft, halfWidth - 40.0f) << "the next card peeks in";
    }
    for (const char* arrow : {"m2_Scroller_Questions_Prev", "m2_Scroller_Questions_Next", "m2_Scroller_Answers_Prev",
                              "m2_Scroller_Answers_Next"}) {
        const SceneObject& object = Object(arrow);
        // Positions count from the middle of the canvas, so distance plus half the width covers
        // both edges with one check.
        EXPECT_LE(std::abs(object.position().x) + object.rectSize().x / 2.0f, halfWidth) << arrow;
    }
}

// 540x960 and 1080x1920 have the same shape at two scales; the others are the widest, 3:4, and the
// narrowest, 6:13.
INSTANTIATE_TEST_SUITE_P(Windows, ChooserLayoutTest,
                         ::testing::Values(Window{540, 960}, Window{1536, 2048}, Window{1080, 2340},
                                           Window{1080, 1920}));

}  // namespace
}  // namespace residue::testing
