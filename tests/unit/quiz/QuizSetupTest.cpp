// The controller's quiz set-up: taking the pair from the chooser, the question
// list and order, the counters and the clock.

#include <algorithm>
#include <numeric>
#include <set>

#include "../records/RecordsFixture.h"
#include "demo/AutoPlayTables.h"

namespace residue::testing {
namespace {

// Calls the controller's set-up steps directly, with no menu taps, and reads its public fields
// back. SetUp supplies the score and clock labels these steps write to. Where a question list is
// needed, GenerateQuestionList runs before InitializeQuestionParameters, because the second step
// orders what the first one collected.
class QuizSetupTest : public RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        score = &host.scene.CreateObject("q_Score_Text", nullptr);
        score->AddText();
        clock = &host.scene.CreateObject("timer", nullptr);
        clock->AddText();
        controller->q_Score_Text = score;
        controller->timer = clock;
    }
    SceneObject* score = nullptr;
    SceneObject* clock = nullptr;
};

TEST_F(QuizSetupTest, SetQuizParametersStoresThePairAndLoadsItsSelection) {
    GameController& c = *controller;
    host.store.SetInt("Name:Structure:Cys:SetActive", 0);
    // With both fields emptied, the pair asserted below can only come from SetQuizParameters.
    c.currentQuestionType.clear();
    c.currentAnswerType.clear();
    c.SetQuizParameters();
    EXPECT_EQ(c.currentQuestionType, "Name");
    EXPECT_EQ(c.currentAnswerType, "Structure");
    EXPECT_EQ(host.store.GetString("currentQuestionType"), "Name");
    EXPECT_EQ(host.store.GetString("currentAnswerType"), "Structure");
    EXPECT_FALSE(c.cys.isToBeTested);
    EXPECT_TRUE(c.ala.isToBeTested);
}

TEST_F(QuizSetupTest, QuestionListAndShuffledOrder) {
    GameController& c = *controller;
    c.ala.isToBeTested = false;
    c.val.isToBeTested = false;
    c.GenerateQuestionList();
    EXPECT_EQ(c.numOfQuestions, 18);
    // Catalogue numbers count from 1: Ala is 1 and Val is 20, so 20 - 2 = 18 questions remain and
    // the first is 2.
    EXPECT_EQ(c.notQuestionList, (std::vector<int>{1, 20}));
    EXPECT_EQ(c.questionList.front(), 2);

    // Values as if left by an earlier round, so that the zeros below prove a reset and not just a
    // fresh controller.
    c.correctVal = 5;
    c.incorrectVal = 2;
    c.currentQuestionNum = 7;
    c.InitializeQuestionParameters();
    std::vector<int> order = c.questionListShuffled;
    EXPECT_NE(order, c.questionList);  // 18! orders: equal only by a broken shuffle
    // Sorting the copy back into ascending order shows that the shuffle lost, doubled and added
    // nothing.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, c.questionList);
    EXPECT_EQ(c.correctVal, 0);
    EXPECT_EQ(c.incorrectVal, 0);
    EXPECT_EQ(c.currentQuestionNum, 0);
    EXPECT_EQ(score->text()->text(), "<sprite=0>0  <sprite=1>0");
    EXPECT_EQ(clock->text()->text(), "0:00");
}

TEST_F(QuizSetupTest, ClockCountsWholeSecondsUntilStopped) {
    GameController& c = *controller;
    c.GenerateQuestionList();
    c.InitializeQuestionParameters();
    EXPECT_TRUE(c.timerIE.IsRunning());
    Frames(30);  // one second at 30 frames per second
    EXPECT_EQ(c.timerVal, 1);
    // These are 74 more seconds, so with the first one the clock stands at 75, shown as 1:15.
    Frames(60 * 30 + 14 * 30);
    EXPECT_EQ(c.timerVal, 75);
    EXPECT_EQ(clock->text()->text(), "1:15");
    c.StopTimer();
    Frames(90);
    EXPECT_EQ(c.timerVal, 75);
}

TEST_F(QuizSetupTest, DemonstrationTakesItsFixedOrder) {
    GameController& c = *controller;
    c.isAutoPlay = true;
    c.autoPlayGameCount = 3;
    c.GenerateQuestionList();
    c.InitializeQuestionParameters();
    EXPECT_EQ(c.questionListShuffled, (std::vector<int>{9, 5, 8, 11, 12, 19}));
    // The fixed order replaces the generated list as well, so the two stay equal.
    EXPECT_EQ(c.questionList, c.questionListShuffled);
    c.autoPlayGameCount = 5;  // not a quiz step: nothing to ask, nothing out of range
    c.InitializeQuestionParameters();
    EXPECT_TRUE(c.questionListShuffled.empty());
}

TEST_F(QuizSetupTest, CodonStringsTakeAFreshSeedEachCall) {
    GameController& c = *controller;
    std::set<std::string> orders;
    SceneObject& box = c.scene().CreateObject("codonBox", nullptr);
    box.SetSizeDelta({327, 250});
    TextLabel& option = box.AddText();
    option.SetFontSizeMax(68);
    // Serine has six codons, hence 720 possible orders; a seed reused on each call would leave the
    // set with one entry.
    for (int i = 0; i < 10; ++i) orders.insert(c.CreateCodonString(c.ser, option));
    EXPECT_GT(orders.size(), 5u);
    EXPECT_EQ(c.CreateCodonString(c.met, option), "AUG");
    EXPECT_EQ(&c.ThreeLetterCodeToAminoAcid("Tyr"), &c.tyr);
    // The lookup minds case, and a code it does not find gives ala, so a caller cannot tell a miss
    // from Ala.
    EXPECT_EQ(&c.ThreeLetterCodeToAminoAcid("tyr"), &c.ala);
}

}  // namespace
}  // namespace residue::testing
