// The properties round on the real scene: started from the title screen, ten
// questions of four options filled from the fact table (values where a
// question asks for one), answers recorded as events and histories of one
// amino acid and one property, the results named after the round, restart
// playing a new round and back leading to the title.

#include <gtest/gtest.h>

#include <set>

#include "unit/quiz/QuizFixture.h"

namespace residue::testing {
namespace {

class PropertiesRoundTest : public ControllerFixture {
protected:
    void StartRound() {
        StartAndSettle();
        ASSERT_TRUE(Tap("m1_Properties"));
        for (int frame = 0; frame < 60 && controller->currentMenu != 0; ++frame) Frames(1);
        ASSERT_EQ(controller->currentMenu, 0);
        Seconds(1.0f);
        ASSERT_TRUE(controller->canClickOption);
    }
    PropertiesRound& round() { return features->propertiesRound; }
    const PropertyQuestion& OnScreen() { return round().questions()[static_cast<std::size_t>(controller->currentQuestionNum - 1)]; }
    SceneObject& OptionHolding(bool right) {
        for (int slot = 1; slot <= controller->numOfMCOptions; ++slot)
            if ((controller->McOption(slot) == controller->question) == right) return *controller->multipleChoiceOptions[slot - 1];
        ADD_FAILURE() << "no such option";
        return *controller->multipleChoiceOptions[0];
    }
    void Answer(bool right) {
        ASSERT_TRUE(Tap(OptionHolding(right).name()));
        Seconds(right ? 2.5f : 4.5f);
    }
    const std::string& Label(std::string_view name) { return Object(name).text()->text(); }
};

TEST_F(PropertiesRoundTest, TenQuestionsFromTheFactTableAnsweredAndRecordedAsPropertyCards) {
    StartRound();
    ASSERT_EQ(round().questions().size(), 10u);
    EXPECT_EQ(controller->numOfQuestions, 10);
    EXPECT_EQ(controller->numOfMCOptions, 4);
    EXPECT_EQ(Label("q_Progress_Text"), "Question 1 of 10");
    std::set<std::string> kinds;
    for (int n = 1; n <= 10; ++n) {
        const PropertyQuestion& q = OnScreen();
        kinds.insert(std::string(q.kind->key));
        EXPECT_EQ(controller->question, controller->aminoAcids[q.subject]);
        EXPECT_EQ(controller->currentQuestionType, "Properties");
        EXPECT_EQ(controller->currentAnswerType, q.kind->key);
        // The options stand for the question's amino acids, in its slot order, with their texts.
        for (int slot = 1; slot <= 4; ++slot) {
            const std::size_t option = q.options[static_cast<std::size_t>(slot - 1)];
            EXPECT_EQ(controller->McOption(slot), controller->aminoAcids[option]);
            const std::string& text = Label("q_MC_Option_" + std::to_string(slot) + "_Button_Text");
            if (q.shows == OptionShows::Name) {
                EXPECT_EQ(text, controller->aminoAcids[option]->name);
            }
            if (q.shows == OptionShows::Pka) {
                EXPECT_NE(text.find('.'), std::string::npos) << text;
            }
        }
        if (q.shows != OptionShows::Name) {
            EXPECT_EQ(Label("q_MC_Question_Box_Text").rfind(controller->question->name + "\n", 0), 0u);
        }
        Answer(n != 1);
    }
    Seconds(4.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_EQ(kinds.size(), 10u);
    EXPECT_EQ(controller->correctVal, 9);
    EXPECT_NE(Label("m4_EndScore_Text").find("Properties quiz"), std::string::npos);
    ASSERT_EQ(host.store.events().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const AnswerEvent& event = host.store.events()[i];
        const PropertyQuestion& q = round().questions()[i];
        EXPECT_EQ(event.questionType, "Properties");
        EXPECT_EQ(event.answerType, q.kind->key);
        EXPECT_EQ(event.aminoAcid, kAminoAcidTable[q.subject].threeLetter);
        EXPECT_EQ(event.isCorrect, i != 0);
        EXPECT_EQ(event.options, 4);
        EXPECT_EQ(host.store.GetString("Properties:" + std::string(q.kind->key) + ":" +
                                       std::string(kAminoAcidTable[q.subject].threeLetter) + ":Ans"),
                  i != 0 ? "1:" : "0:");
    }
    // No best result and no finished game for a pair; the learner's pair is as it was.
    EXPECT_FALSE(host.store.HasKey("Properties:HighScore"));
    EXPECT_EQ(host.store.GetInt("NumOfGamesPlayed", 0), 0);
    EXPECT_NE(controller->currentQuestionType, "Properties");

    // Restart: a new round of ten.
    const std::vector<PropertyQuestion> first = round().questions();
    ASSERT_TRUE(Tap("m4_Button_Restart"));
    for (int frame = 0; frame < 60 && controller->currentMenu != 0; ++frame) Frames(1);
    Seconds(1.0f);
    EXPECT_EQ(controller->currentMenu, 0);
    EXPECT_EQ(controller->currentQuestionType, "Properties");
    EXPECT_EQ(Label("q_Progress_Text"), "Question 1 of 10");
    // Back: the title.
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, 1);
    // The round is over: the learner's own pair is back and no property question is on.
    EXPECT_NE(controller->currentQuestionType, "Properties");
    std::map<std::string, std::string> facts;
    round().AddFacts(facts);
    EXPECT_FALSE(facts.contains("properties.kind"));
}

}  // namespace
}  // namespace residue::testing
