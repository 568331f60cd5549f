// How far a round has got: "Question n of N" and the bar over a quiz, a
// practice round that grows as wrong answers come back and says it is one,
// and the bar filling from the right in Arabic.

#include <gtest/gtest.h>

#include "recall/RoundProgress.h"
#include "unit/quiz/QuizFixture.h"

namespace residue::testing {
namespace {

TEST(RoundProgressText, PutsTheNumbersInWhereverTheLanguageWantsThem) {
    EXPECT_EQ(QuestionOfText("Question {n} of {total}", 3, 10), "Question 3 of 10");
    EXPECT_EQ(QuestionOfText("{total}\u554F\u4E2D {n}\u554F\u76EE", 3, 10), "10\u554F\u4E2D 3\u554F\u76EE");
    EXPECT_EQ(QuestionOfText("no slots", 3, 10), "no slots");
    EXPECT_FLOAT_EQ(ProgressShare(1, 4), 0.25f);
    EXPECT_FLOAT_EQ(ProgressShare(4, 4), 1.0f);
    EXPECT_FLOAT_EQ(ProgressShare(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(ProgressShare(7, 4), 1.0f);
}

class RoundProgressTest : public QuizFixture {
protected:
    float FillWidth() { return Object("q_Progress_Fill").sizeDelta().x; }
    float TrackWidth() { return Object("q_Progress_Track").sizeDelta().x; }
};

TEST_F(RoundProgressTest, AQuizCountsItsQuestionsAndTheBarFillsWithThem) {
    Select({"Ala", "Gly", "Val", "Leu"});
    StartQuiz();
    EXPECT_EQ(Label("q_Progress_Text"), "Question 1 of 4");
    EXPECT_FLOAT_EQ(FillWidth(), TrackWidth() / 4);
    Answer(true);
    EXPECT_EQ(Label("q_Progress_Text"), "Question 2 of 4");
    EXPECT_FLOAT_EQ(FillWidth(), TrackWidth() / 2);
    Answer(false);
    Answer(false);
    EXPECT_EQ(Label("q_Progress_Text"), "Question 4 of 4");
    EXPECT_FLOAT_EQ(FillWidth(), TrackWidth());
    Answer(true);
    Seconds(4.0f);  // the results' entrance
    ASSERT_EQ(controller->currentMenu, 4);
    // Practising the two mistakes: a wrong answer brings its amino acid back, and the count grows.
    ASSERT_TRUE(Tap("m4_Button_Practice"));
    for (int frame = 0; frame < 30 && controller->currentMenu != 0; ++frame) Frames(1);
    Seconds(1.0f);
    EXPECT_EQ(Label("q_Progress_Text"), "Practice round \u00B7 Question 1 of 2");
    Answer(false);
    EXPECT_EQ(Label("q_Progress_Text"), "Practice round \u00B7 Question 2 of 3");
}

class ArabicRoundProgressTest : public RoundProgressTest {
protected:
    void SetUp() override {
        startLanguage = "Arabic";
        RoundProgressTest::SetUp();
    }
};

TEST_F(ArabicRoundProgressTest, TheBarFillsFromTheRight) {
    Select({"Ala", "Gly"});
    StartQuiz();
    const SceneObject& fill = Object("q_Progress_Fill");
    EXPECT_EQ(fill.pivot().x, 1.0f);
    EXPECT_FLOAT_EQ(FillWidth(), TrackWidth() / 2);
    EXPECT_FALSE(Label("q_Progress_Text").empty());
}

}  // namespace
}  // namespace residue::testing
