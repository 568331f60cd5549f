// Whole quizzes on the real scene with a stepped clock: the start, answers
// judged and recorded, the feedback, the clock, leaving, and the end.

#include <algorithm>
#include <map>
#include <vector>

#include "QuizFixture.h"
#include "platform/FrameTimes.h"

namespace residue::testing {
namespace {

using QuizRunTest = QuizFixture;

// Plays quizzes through the fixture and checks what the learner sees, what the controller counts
// and what the store keeps. A test selects amino acids, starts a quiz, then either answers through
// the fixture or taps an option and steps frames itself to look inside the feedback. The number
// selected sets the number of questions, so it decides whether a quiz is still running after an
// answer or has reached the results, menu 4. Clock values move with the stepped frames, which
// makes exact second counts possible.
TEST_F(QuizRunTest, EveryStartShowsANoughtScoreAndANoughtClock) {
    Select({"Ala", "Gly"});
    StartQuiz();
    EXPECT_EQ(scoreAtStart, "<sprite=0>0  <sprite=1>0");
    EXPECT_EQ(clockAtStart, "0:00");
    Answer(false);
    Answer(true);
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_EQ(Label("q_Score_Text"), "<sprite=0>1  <sprite=1>1");
    Settle();
    // The restart resets both.
    StartQuiz();
    EXPECT_EQ(scoreAtStart, "<sprite=0>0  <sprite=1>0");
    EXPECT_EQ(clockAtStart, "0:00");
    EXPECT_EQ(controller->correctVal + controller->incorrectVal, 0);
}

// A clock left running by an earlier start would count beside the new one.
TEST_F(QuizRunTest, TwoQuizzesInARowLeaveOneClockThatStopsAtTheEnd) {
    Select({"Ala"});
    StartQuiz();
    // The start itself may have used up some clock time, so the three seconds are measured from
    // this value and not from zero.
    const int before = controller->timerVal;
    Seconds(3.0f);
    EXPECT_EQ(controller->timerVal, before + 3);
    controller->StartMultipleChoiceQuiz();  // a second start while the first clock runs
    EXPECT_EQ(controller->timerVal, 0);
    EXPECT_EQ(Label("timer"), "0:00");
    Seconds(2.0f);
    // Two seconds after the second start the count is exactly 2; a surviving first clock would
    // have pushed it higher.
    EXPECT_EQ(controller->timerVal, 2);
    Answer(true);
    ASSERT_EQ(controller->currentMenu, 4);
    // Read after the answer, because the clock may have moved on while the answer was being played
    // out. The five further seconds must then leave it unchanged.
    const int atTheEnd = controller->timerVal;
    EXPECT_FALSE(controller->timerIE.IsRunning());
    Seconds(5.0f);
    EXPECT_EQ(controller->timerVal, atTheEnd);
    // The fixed "0:0" prefix works only while the final time is below ten seconds, so longer waits
    // in this test would need another way to build the label.
    EXPECT_EQ(Label("timer"), "0:0" + std::to_string(atTheEnd));
}

// Each tick of the clock ends in the first frame after its second; if the
// ticks were added up, every such overshoot would be lost and the clock
// would fall behind by as much as the frames are long.
TEST_F(QuizRunTest, TheClockKeepsTimeHoweverTheFramesFall) {
    std::vector<float> stalls(40, 1.0f / 30.0f);
    stalls[7] = 0.5f;
    stalls[23] = 0.95f;
    std::vector<FrameTimes> patterns{FrameTimes::Fixed(1.0f / 30.0f),         FrameTimes::Cycle({0.0126f, 0.0334f}),
                                     FrameTimes::Cycle({0.0332f, 0.0334f}),    FrameTimes::Fixed(1.0f / 60.0f),
                                     FrameTimes::Fixed(0.05f),                 FrameTimes::Jitter(5, 0.012f, 0.120f),
                                     FrameTimes::Cycle(stalls)};
    Select({"Ala"});
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        host.clock.SetDeltaTime(1.0f / 30.0f);
        StartQuiz();
        const int before = controller->timerVal;
        const double from = host.clock.RealTime();
        while (host.clock.RealTime() - from < 60.0) {
            host.clock.SetDeltaTime(patterns[p].Next());
            host.Frame(*controller);
        }
        // A minute later by the frames' own time, within the second that is running.
        EXPECT_NEAR(controller->timerVal - before, 60, 1) << "pattern " << p;
        host.clock.SetDeltaTime(1.0f / 30.0f);
        Answer(true);
        ASSERT_EQ(controller->currentMenu, 4);
        Settle();
    }
}

TEST_F(QuizRunTest, OneQuestionQuizEndsOnTheResultsWithItsBestStored) {
    Select({"Trp"});
    StartQuiz();
    EXPECT_EQ(controller->numOfQuestions, 1);
    // With a single amino acid selected the shuffle has no choice, so the question is known in
    // advance.
    EXPECT_EQ(controller->question, &controller->trp);
    Answer(true);
    EXPECT_EQ(controller->currentMenu, 4);
    EXPECT_FALSE(controller->timerIE.IsRunning());
    // The best is stored as right, wrong and seconds, joined by colons: one right answer in 4
    // seconds would read "1:0:4". The answer history has its own key for the amino acid, where
    // "1:" is one right answer.
    EXPECT_EQ(host.store.GetString("Name:Structure:HighScore"), "1:0:" + std::to_string(controller->timerVal));
    EXPECT_EQ(host.store.GetString("Name:Structure:Trp:Ans"), "1:");
    EXPECT_EQ(host.store.GetInt("NumOfGamesPlayed", 0), 1);
    EXPECT_TRUE(controller->canClickBackButton);
}

TEST_F(QuizRunTest, TwoQuickTapsCountOnce) {
    Select({"Ala", "Arg"});
    StartQuiz();
    // Kept now, because the controller moves on to the next question before the stored answer is
    // checked.
    AminoAcid* asked = controller->question;
    ASSERT_TRUE(Tap(RightOption().name()));
    Frames(1);
    EXPECT_TRUE(Tap(WrongOption().name()));  // reaches the button, which ignores it
    controller->ClickMCButton1();            // as does the handler itself
    Seconds(3.0f);
    EXPECT_EQ(controller->correctVal, 1);
    EXPECT_EQ(controller->incorrectVal, 0);
    // A single "1:" shows that one answer was recorded. The counters alone would not reveal a
    // second entry in the history.
    EXPECT_EQ(host.store.GetString(controller->GetPreviousAnsKey(*asked)), "1:");
    EXPECT_EQ(controller->currentQuestionNum, 2);
}

TEST_F(QuizRunTest, WrongAnswerTintsBothAndPulsesTheRightOne) {
    // More than one question is needed here: the last part checks the options after the next
    // question has brought them back in.
    Select({"Ala", "Arg", "Asn", "Asp", "Cys"});
    StartQuiz();
    SoundOn();
    SceneObject& tapped = WrongOption();
    SceneObject& right = RightOption();
    // Options rest at a tilt of their own, so the shake is measured as the distance from this
    // angle and not from zero.
    const float tilt = tapped.localEulerAngles().z;
    // The mark images stand in the same order as the options, so the position found here also
    // picks the mark that belongs to the option.
    const std::size_t tappedSlot =
        std::find(controller->multipleChoiceOptions.begin(), controller->multipleChoiceOptions.end(), &tapped) -
        controller->multipleChoiceOptions.begin();
    const std::size_t rightSlot =
        std::find(controller->multipleChoiceOptions.begin(), controller->multipleChoiceOptions.end(), &right) -
        controller->multipleChoiceOptions.begin();
    ASSERT_TRUE(Tap(tapped.name()));
    float rightLargest = 0, tappedTurn = 0;
    Color tappedColour, rightColour;
    // The largest size and turn are gathered frame by frame, since both movements come and go and
    // a look at the end would miss them.
    for (int frame = 0; frame < 75; ++frame) {  // 2.5 s of feedback
        Frames(1);
        rightLargest = std::max(rightLargest, right.localScale().x);
        tappedTurn = std::max(tappedTurn, std::abs(tapped.localEulerAngles().z - tilt));
        // Colours and marks are read 21 frames after the tap, about 0.7 s at 30 frames per second,
        // while the feedback is still showing.
        if (frame == 20) {
            tappedColour = tapped.image()->color();
            rightColour = right.image()->color();
            EXPECT_TRUE(controller->q_MC_Options_Correct_Images[tappedSlot]->image()->enabled());
            EXPECT_EQ(controller->q_MC_Options_Correct_Images[tappedSlot]->image()->sprite(),
                      controller->incorrectWhiteImageFadedLarge);
            EXPECT_EQ(controller->q_MC_Options_Correct_Images[rightSlot]->image()->sprite(),
                      controller->correctWhiteImageFadedLarge);
        }
    }
    EXPECT_EQ(tappedColour, GameController::lightRed);
    EXPECT_EQ(rightColour, GameController::lightGreen);
    EXPECT_GT(rightLargest, 1.09f);   // grew to 1.1 and pulsed
    EXPECT_GT(tappedTurn, 6.5f);      // shook by 7 degrees
    EXPECT_EQ(PlaysOf("incorrectAnswerSound"), 1);
    EXPECT_EQ(PlaysOf("correctAnswerSound"), 0);
    EXPECT_EQ(controller->incorrectVal, 1);
    EXPECT_EQ(Label("q_Score_Text"), "<sprite=0>0  <sprite=1>1");
    Seconds(2.0f);
    // The next entrance brings every option back upright at its resting tilt and size.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(controller->multipleChoiceOptions[i]->localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(controller->multipleChoiceOptions[i]->localEulerAngles().z,
                        controller->multipleChoiceOptionRotations[i]);
        EXPECT_FLOAT_EQ(controller->multipleChoiceOptions[i]->image()->color().a, 1.0f);
    }
    EXPECT_EQ(controller->currentQuestionNum, 2);
}

TEST_F(QuizRunTest, RightAnswerTintsOnlyTheTappedOption) {
    Select({"Ala", "Arg", "Asn", "Asp", "Cys"});
    StartQuiz();
    SoundOn();
    SceneObject& right = RightOption();
    SceneObject& other = WrongOption();
    ASSERT_TRUE(Tap(right.name()));
    Seconds(0.6f);
    EXPECT_EQ(right.image()->color(), GameController::lightGreen);
    // The untapped option keeps full red and full green, so neither tint has touched it.
    EXPECT_EQ(other.image()->color().r, 1.0f);
    EXPECT_EQ(other.image()->color().g, 1.0f);
    EXPECT_EQ(PlaysOf("correctAnswerSound"), 1);
    EXPECT_EQ(controller->correctVal, 1);
}

// Leaving halfway keeps the answer already given in that amino acid's history, but stores no best
// and does not count the game. Three are selected so that the quiz is unfinished after one answer.
TEST_F(QuizRunTest, BackDuringAQuestionStopsTheClockAndRecordsNoResult) {
    Select({"Ala", "Arg", "Asn"});
    StartQuiz();
    AminoAcid* first = controller->question;
    Answer(true);
    ASSERT_TRUE(Tap("backButton"));
    Settle();
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_FALSE(controller->timerIE.IsRunning());
    const int stopped = controller->timerVal;
    Seconds(3.0f);
    EXPECT_EQ(controller->timerVal, stopped);
    EXPECT_FALSE(host.store.HasKey("Name:Structure:HighScore"));
    EXPECT_FALSE(host.store.HasKey("NumOfGamesPlayed"));
    EXPECT_EQ(host.store.GetString(controller->GetPreviousAnsKey(*first)), "1:");
}

// Two are selected so that a question remains after the judged answer; the clock must then still
// be running once everything has settled.
TEST_F(QuizRunTest, BackIsIgnoredWhileAnAnswerIsJudged) {
    Select({"Ala", "Arg"});
    StartQuiz();
    ASSERT_TRUE(Tap(RightOption().name()));
    Frames(2);
    // Calls the handler directly, so the refusal has to come from the handler and not from the
    // button being out of reach.
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, 0);
    EXPECT_TRUE(controller->timerIE.IsRunning());
}

// Start Quiz with nothing selected starts nothing, stays where it is, ready
// for the next tap, and the screen says what is missing.
TEST_F(QuizRunTest, NoSelectionStartsNothingKeepsTheButtonAndSaysWhatIsMissing) {
    Select({});
    const int games = host.store.GetInt("NumOfGamesPlayed", 0);
    ASSERT_TRUE(Tap("m3_StartQuiz_Button"));
    Frames(3);
    // Never on its way out: it stays whole and opaque.
    EXPECT_EQ(controller->m3_StartQuiz_Button->image()->color().a, 1.0f);
    EXPECT_TRUE(Object("m3_Notice").activeInHierarchy());
    EXPECT_EQ(Label("m3_Notice_Text"), "Select at least one amino acid");
    Settle();
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_FALSE(controller->quiz->canvas()->enabled());
    EXPECT_FALSE(controller->timerIE.IsRunning());
    EXPECT_FLOAT_EQ(controller->m3_StartQuiz_Button->localScale().x, 1.0f);
    EXPECT_TRUE(controller->m3_StartQuiz_Button->button()->interactable());
    EXPECT_TRUE(controller->settingsButton->activeSelf());
    EXPECT_EQ(host.store.GetInt("NumOfGamesPlayed", 0), games);
    EXPECT_FALSE(Object("m3_Notice").activeInHierarchy());  // gone after a few seconds
    // With one selected the same button starts the quiz.
    Select({"Gly"});
    StartQuiz();
    EXPECT_EQ(controller->numOfQuestions, 1);
}

TEST_F(QuizRunTest, TheNoticeOfNoSelectionSpeaksEveryLanguage) {
    Select({});
    for (const Language* language : translations->languages) {
        translations->ChangeLanguage(language->languageName);
        ASSERT_TRUE(Tap("m3_StartQuiz_Button"));
        Frames(2);
        EXPECT_EQ(Label("m3_Notice_Text"), language->selectAtLeastOne) << language->languageName;
        EXPECT_FALSE(language->selectAtLeastOne.empty()) << language->languageName;
        if (language != &translations->english) {
            EXPECT_NE(language->selectAtLeastOne, translations->english.selectAtLeastOne) << language->languageName;
        }
        Settle();
    }
}

TEST_F(QuizRunTest, AllQuestionsAreAskedOnceInTheShuffledOrder) {
    Select({"Ala", "Gly", "His", "Ser", "Val"});
    StartQuiz("Name", "Name");
    std::vector<AminoAcid*> asked;
    for (int i = 0; i < 5; ++i) {
        asked.push_back(controller->question);
        // The controller writes the place in the asking order on the amino acid itself, counted
        // from 1.
        EXPECT_EQ(controller->question->mostRecentQuestionNum, i + 1);
        // Indices 0, 2 and 4 are answered right and 1 and 3 wrong, which gives the 3 and 2
        // expected below.
        Answer(i % 2 == 0);
    }
    EXPECT_EQ(controller->currentMenu, 4);
    // Sorting the addresses brings repeats together, which std::unique needs; it returns the end
    // only when no neighbours are equal, so no amino acid was asked twice.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(std::unique(asked.begin(), asked.end()), asked.end());
    EXPECT_EQ(controller->correctVal, 3);
    EXPECT_EQ(controller->incorrectVal, 2);
}

// What automation reads to tap the right option as a learner who knows it
// would, or a wrong one as a learner who does not.
TEST_F(QuizRunTest, FactsNameTheQuestionAndTheOptionThatHoldsIt) {
    EXPECT_TRUE(controller->Facts().empty());  // no quiz yet
    Select({"Ala", "Arg", "Asn"});
    StartQuiz();
    for (int question = 1; question <= 3; ++question) {
        // Taken afresh for each question, since the map is a copy of the state at the time of the
        // call. A missing key makes at() throw, which fails the test.
        const std::map<std::string, std::string> facts = controller->Facts();
        EXPECT_EQ(facts.at("quiz.questionNum"), std::to_string(question));
        EXPECT_EQ(facts.at("quiz.numOfQuestions"), "3");
        EXPECT_EQ(facts.at("quiz.question"), controller->question->threeLetterAbr);
        EXPECT_EQ(facts.at("quiz.rightOption"), RightOption().name());
        EXPECT_EQ(facts.at("quiz.wrongOption"), WrongOption().name());
        EXPECT_NE(facts.at("quiz.wrongOption"), facts.at("quiz.rightOption"));
        // The slot is the option's place among the option buttons, counted from 1.
        const std::string slotName = "q_MC_Option_" + facts.at("quiz.rightSlot") + "_Button";
        EXPECT_EQ(slotName, RightOption().name());
        Answer(true);
    }
    EXPECT_EQ(controller->correctVal, 3);
}

}  // namespace
}  // namespace residue::testing
