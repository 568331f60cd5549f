// Practising the mistakes: which amino acids a practice round asks, a wrong
// answer asking its amino acid again at the end, and a round played from the
// results screen, which records histories but no best result and no finished game.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "QuizFixture.h"
#include "quiz/PracticeRound.h"

namespace residue::testing {
namespace {

struct MistakesCase {
    const char* what;
    std::vector<RoundAnswer> answers;
    std::vector<int> mistakes;
};

TEST(PracticeRound, MistakesAreTheAminoAcidsAnsweredWrongEachOnceInOrder) {
    const MistakesCase cases[] = {
        {"no answers", {}, {}},
        {"all right", {{3, true}, {7, true}}, {}},
        {"two wrong among right ones", {{3, false}, {7, true}, {12, false}, {1, true}}, {3, 12}},
        {"wrong twice, listed once", {{5, false}, {9, false}, {5, false}, {5, true}}, {5, 9}},
        {"right first, wrong later still counts", {{2, true}, {2, false}}, {2}},
    };
    for (const MistakesCase& c : cases) EXPECT_EQ(MistakesOf(c.answers), c.mistakes) << c.what;
}

TEST(PracticeRound, AWrongAnswerIsAskedAgainAfterEveryQuestionStillToCome) {
    std::vector<int> order{4, 8, 15};
    EXPECT_FALSE(AskAgainIfWrong(order, {4, true}));
    EXPECT_EQ(order, (std::vector<int>{4, 8, 15}));
    EXPECT_TRUE(AskAgainIfWrong(order, {8, false}));
    EXPECT_EQ(order, (std::vector<int>{4, 8, 15, 8}));
    EXPECT_TRUE(AskAgainIfWrong(order, {8, false}));
    EXPECT_EQ(order, (std::vector<int>{4, 8, 15, 8, 8}));
}

// A quiz on four amino acids played on the real scene, with answers chosen per question.
class PracticeRoundTest : public QuizFixture {
protected:
    // Plays the quiz on Ala, Gly, Trp and Val, answering wrong at the given
    // question numbers; returns the amino acids answered wrong.
    std::set<std::string> PlayQuizWrongAt(std::set<int> wrongQuestions) {
        Select({"Ala", "Gly", "Trp", "Val"});
        StartQuiz();
        std::set<std::string> wrong;
        for (int question = 1; question <= 4; ++question) {
            const bool right = !wrongQuestions.contains(question);
            if (!right) wrong.insert(controller->question->threeLetterAbr);
            Answer(right);
        }
        Seconds(4.0f);  // the results' entrance
        return wrong;
    }

    int CatalogueNumberOf(const std::string& code) const {
        for (std::size_t i = 0; i < controller->aminoAcids.size(); ++i)
            if (controller->aminoAcids[i]->threeLetterAbr == code) return static_cast<int>(i) + 1;
        return 0;
    }

    void StartPractice() {
        ASSERT_TRUE(Object("m4_Button_Practice").activeInHierarchy());
        ASSERT_TRUE(Tap("m4_Button_Practice"));
        for (int frame = 0; frame < 30 && controller->currentMenu != 0; ++frame) Frames(1);
        ASSERT_EQ(controller->currentMenu, 0);
        Seconds(1.0f);
        ASSERT_TRUE(controller->canClickOption);
    }
};

TEST_F(PracticeRoundTest, PractisesTheTwoMistakesUntilEachIsRightAndKeepsTheBestAndTheGameCount) {
    const std::set<std::string> wrong = PlayQuizWrongAt({2, 3});
    ASSERT_EQ(wrong.size(), 2u);
    ASSERT_EQ(controller->currentMenu, 4);
    const std::map<std::string, std::string> afterQuiz = StoreRows();
    ASSERT_EQ(afterQuiz.at("NumOfGamesPlayed"), "1");
    ASSERT_TRUE(afterQuiz.contains("Name:Structure:HighScore"));

    StartPractice();
    EXPECT_TRUE(controller->isPracticeRound);
    EXPECT_EQ(controller->numOfQuestions, 2);
    // The first practice question answered wrong comes back after the other one.
    const std::string first = controller->question->threeLetterAbr;
    Answer(false);
    EXPECT_EQ(controller->numOfQuestions, 3);
    const std::string second = controller->question->threeLetterAbr;
    Answer(true);
    EXPECT_EQ(controller->question->threeLetterAbr, first);
    Answer(true);
    Seconds(4.0f);
    EXPECT_EQ((std::set<std::string>{first, second}), wrong);
    ASSERT_EQ(controller->currentMenu, 4);

    // Histories as usual; no best result, no finished game (a 2-right round would beat the 2 of the quiz in less time).
    const std::map<std::string, std::string> afterPractice = StoreRows();
    for (const auto& [key, value] : afterPractice) {
        if (key == "Name:Structure:" + first + ":Ans") {
            EXPECT_EQ(value, "1:0:0:");
        } else if (key == "Name:Structure:" + second + ":Ans") {
            EXPECT_EQ(value, "1:0:");
        } else {
            ASSERT_TRUE(afterQuiz.contains(key)) << key;
            EXPECT_EQ(value, afterQuiz.at(key)) << key;
        }
    }
    EXPECT_EQ(afterPractice.size(), afterQuiz.size());

    // Its results say it was practice, with boxes for the practised ones only.
    EXPECT_EQ(Label("m4_EndScore_Text"),
              " <sprite=0>2   <sprite=1>1<font=\"Noto Sans Bold\"><color=#000000><size=41%><cspace=-0.02em>\n" +
                  translations->english.practiceRound);
    std::set<std::string> boxes;
    for (SceneObject* box : controller->m4_GridLayoutGroup->children())
        if (box->activeSelf()) boxes.insert(box->name().substr(3));
    EXPECT_EQ(boxes, wrong);
    // The one that needed a second try can be practised again.
    EXPECT_TRUE(Object("m4_Button_Practice").activeInHierarchy());
    EXPECT_EQ(MistakesOf(controller->roundAnswers), (std::vector<int>{CatalogueNumberOf(first)}));
}

TEST_F(PracticeRoundTest, NoMistakesNoPracticeButton) {
    PlayQuizWrongAt({});
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_FALSE(Object("m4_Button_Practice").activeSelf());
    // And a tap where it would be does not start anything.
    controller->ClickPracticeMistakes();
    Seconds(1.0f);
    EXPECT_EQ(controller->currentMenu, 4);
    EXPECT_FALSE(controller->isPracticeRound);
}

TEST_F(PracticeRoundTest, BackLeavesAPracticeRoundAsItLeavesAQuiz) {
    PlayQuizWrongAt({1});
    const std::string gamesPlayed = StoreRows().at("NumOfGamesPlayed");
    StartPractice();
    ASSERT_TRUE(Tap("backButton"));
    Settle();
    EXPECT_EQ(controller->currentMenu, 3);
    EXPECT_EQ(StoreRows().at("NumOfGamesPlayed"), gamesPlayed);
    // The clock stopped with the round: it does not count on.
    const std::string clock = Label("timer");
    Seconds(2.0f);
    EXPECT_EQ(Label("timer"), clock);
}

TEST_F(PracticeRoundTest, RestartAfterPracticePlaysTheWholeSelectionAgain) {
    PlayQuizWrongAt({4});
    StartPractice();
    Answer(true);
    Seconds(4.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    StartQuiz();
    EXPECT_FALSE(controller->isPracticeRound);
    EXPECT_EQ(controller->numOfQuestions, 4);
}

TEST_F(PracticeRoundTest, PracticeButtonAndRecapMakeWayForTheInformationPanel) {
    PlayQuizWrongAt({1, 2});
    StartPractice();
    Answer(true);
    Answer(true);
    Seconds(4.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    // After a practice round the panel's closing shows the practised boxes, not the whole selection.
    SceneObject* shown = nullptr;
    for (SceneObject* box : controller->m4_GridLayoutGroup->children())
        if (box->activeSelf()) shown = box;
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(Tap(shown->name()));
    Settle();
    EXPECT_FALSE(controller->m4_Recap->activeSelf());
    EXPECT_FALSE(controller->m4_Recap_Stats->activeSelf());
    EXPECT_FALSE(controller->m4_Button_Practice->activeSelf());
    ASSERT_TRUE(Tap("m3_AminoAcidInfo_Cancel"));
    Settle();
    EXPECT_TRUE(controller->m4_Recap->activeSelf());
    EXPECT_TRUE(controller->m4_Recap_Stats->activeSelf());
    EXPECT_FALSE(controller->m4_Button_Practice->activeSelf());  // nothing left to practise
    int boxes = 0;
    for (SceneObject* box : controller->m4_GridLayoutGroup->children()) boxes += box->activeSelf() ? 1 : 0;
    EXPECT_EQ(boxes, 2);
}

}  // namespace
}  // namespace residue::testing
