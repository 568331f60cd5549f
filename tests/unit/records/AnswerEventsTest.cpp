// Every answer of a quiz and of a practice round lands in the table of
// answer events with its time, pair, amino acid, mark, answer time and kind.

#include <gtest/gtest.h>

#include "../quiz/QuizFixture.h"

namespace residue::testing {
namespace {

class AnswerEventsTest : public QuizFixture {};

TEST_F(AnswerEventsTest, QuizAndPracticeAnswersAreKeptWithTheirTimes) {
    Select({"Ala", "Gly", "Trp"});
    StartQuiz("Name", "Structure");
    std::vector<std::string> asked;
    std::vector<bool> marks{true, false, true};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        asked.push_back(controller->question->threeLetterAbr);
        // The second answer waits three seconds more: its time says so.
        if (i == 1) Seconds(3.0f);
        Answer(marks[i]);
    }
    Seconds(4.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    ASSERT_TRUE(Tap("m4_Button_Practice"));
    for (int frame = 0; frame < 30 && controller->currentMenu != 0; ++frame) Frames(1);
    Seconds(1.0f);
    Answer(true);

    const std::vector<AnswerEvent>& events = host.store.events();
    ASSERT_EQ(events.size(), 4u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnswerEvent& event = events[i];
        EXPECT_EQ(event.questionType, "Name");
        EXPECT_EQ(event.answerType, "Structure");
        EXPECT_EQ(event.options, 4);
        EXPECT_EQ(event.aminoAcid, i < 3 ? asked[i] : asked[1]) << i;
        EXPECT_EQ(event.isCorrect, i < 3 ? marks[i] : true) << i;
        EXPECT_EQ(event.roundKind, i < 3 ? RoundKind::Quiz : RoundKind::Practice) << i;
        EXPECT_GT(event.responseMs, 0) << i;
        if (i > 0) {
            EXPECT_GT(event.utcMs, events[i - 1].utcMs);
        }
        EXPECT_GE(event.utcMs, host.device.utcMsAtStart);
    }
    EXPECT_LT(events[0].responseMs, 1000);
    EXPECT_GE(events[1].responseMs, 3000);
    EXPECT_LT(events[1].responseMs, 4500);
    // The histories are as they always were.
    EXPECT_EQ(host.store.GetString("Name:Structure:" + asked[1] + ":Ans"), "1:0:");
}

}  // namespace
}  // namespace residue::testing
