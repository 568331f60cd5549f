// Review rounds played from the title screen on the real scene: the due count,
// a round of due and new cards each laid out for its own pair, its answers
// kept as review events, its results without a best result or a finished
// quiz, and the note when nothing is due.

#include <gtest/gtest.h>

#include <set>

#include "../core/ControllerFixture.h"
#include <cmath>

#include "core/AminoAcidTable.h"
#include "quiz/QuizParameters.h"
#include "review/Card.h"
#include "review/EventCards.h"
#include "review/StudyStatistics.h"

namespace residue::testing {
namespace {

class ReviewRoundsTest : public ControllerFixture {
protected:
    // Cards answered wrong two days before the test's start: all of them due.
    void SeedDueCards(std::initializer_list<std::tuple<const char*, const char*, const char*>> cards) {
        std::int64_t at = host.device.utcMsAtStart - 2 * kMsPerDay;
        for (const auto& [q, a, code] : cards)
            host.store.AppendAnswerEvent({at++, q, a, code, false, 2000, RoundKind::Quiz, 6});
    }

    const std::string& Label(std::string_view name) { return Object(name).text()->text(); }

    std::string Due() {
        std::map<std::string, std::string> facts;
        features->AddFacts(facts);
        return facts["review.due"];
    }

    // Answers the question on screen right or wrong and waits for the next.
    void Answer(bool right) {
        for (int slot = 1; slot <= controller->numOfMCOptions; ++slot) {
            const bool holdsIt = controller->McOption(slot) == controller->question;
            if (holdsIt == right) {
                host.scene.Click(*controller->multipleChoiceOptions[static_cast<std::size_t>(slot - 1)]);
                break;
            }
        }
        Seconds(right ? 2.5f : 4.5f);
    }
};

TEST_F(ReviewRoundsTest, ARoundOfDueAndNewCardsFromTheTitleScreen) {
    SeedDueCards({{"Name", "1Letter", "Ala"}, {"Structure", "Name", "Trp"}, {"Codon", "Polarity", "Gly"}});
    StartAndSettle();
    EXPECT_EQ(Label("m1_Review_Count"), "3");
    EXPECT_EQ(Due(), "3");
    ASSERT_TRUE(Tap("m1_Review"));
    Seconds(1.5f);
    ASSERT_EQ(controller->currentMenu, 0);
    ASSERT_TRUE(controller->IsCardRound());
    // The three due cards first (lowest recall first), then new ones up to twenty.
    ASSERT_EQ(controller->numOfQuestions, 20);
    std::set<std::string> pairs;
    std::set<int> optionCounts;
    for (int n = 1; n <= 20; ++n) {
        ASSERT_TRUE(controller->canClickOption) << "question " << n;
        pairs.insert(controller->currentQuestionType + ">" + controller->currentAnswerType);
        optionCounts.insert(controller->numOfMCOptions);
        EXPECT_EQ(controller->numOfMCOptions, controller->currentAnswerType == "Structure" ||
                                                      controller->currentAnswerType == "Polarity" ? 4 : 6);
        Answer(n % 4 != 0);
    }
    Seconds(4.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_GE(pairs.size(), 3u);
    EXPECT_EQ(optionCounts, (std::set<int>{4, 6}));

    // Every answer is a review event; no best result, no finished quiz.
    const std::vector<AnswerEvent>& events = host.store.events();
    ASSERT_EQ(events.size(), 23u);
    for (std::size_t i = 3; i < events.size(); ++i) EXPECT_EQ(events[i].roundKind, RoundKind::Review) << i;
    for (const auto& [key, value] : host.store.values()) EXPECT_EQ(key.find("HighScore"), std::string::npos) << key;
    EXPECT_FALSE(host.store.HasKey("NumOfGamesPlayed"));
    EXPECT_NE(Label("m4_EndScore_Text").find(translations->english.reviewRound), std::string::npos);
    EXPECT_FALSE(Object("m4_Button_Practice").activeSelf());

    // Back leads to the title, where fewer cards are due than before.
    controller->ClickBackButton();
    Settle();
    ASSERT_EQ(controller->currentMenu, 1);
    EXPECT_EQ(Due(), "0");
    EXPECT_EQ(Label("m1_Review_Count"), "0");
}

TEST_F(ReviewRoundsTest, NothingDueSaysWhenTheNextCardIsAndOffersNewCards) {
    // Twenty cards first answered today: the day's new cards are used, none due yet.
    std::int64_t at = host.device.utcMsAtStart - 60'000;
    for (const char* code : {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His", "Ile", "Leu", "Lys",
                             "Met", "Phe", "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"})
        host.store.AppendAnswerEvent({at++, "Name", "3Letter", code, true, 1500, RoundKind::Quiz, 6});
    StartAndSettle();
    EXPECT_EQ(Label("m1_Review_Count"), "0");
    ASSERT_TRUE(Tap("m1_Review"));
    Frames(2);
    EXPECT_EQ(controller->currentMenu, 1);
    ASSERT_TRUE(Object("m1_ReviewNote").activeSelf());
    const std::string& note = Label("m1_ReviewNote_Text");
    EXPECT_EQ(note.find(translations->english.nothingDue), 0u) << note;
    EXPECT_NE(note.find("Next card: "), std::string::npos) << note;
    ASSERT_TRUE(Object("m1_ReviewNew").activeInHierarchy());
    ASSERT_TRUE(Tap("m1_ReviewNew"));
    Seconds(1.5f);
    ASSERT_EQ(controller->currentMenu, 0);
    EXPECT_EQ(controller->numOfQuestions, 20);
    // None of them was answered before.
    for (const RoundQuestion& q : controller->cardRound)
        EXPECT_FALSE(q.questionType == "Name" && q.answerType == "3Letter");
}

TEST_F(ReviewRoundsTest, ReviewAheadFromTheNoteAsksAnsweredCardsAsAReview) {
    // Twenty-five cards answered right just now, no new cards a day: nothing due, nothing new to offer.
    std::int64_t at = host.device.utcMsAtStart - 60'000;
    const std::vector<const char*> codes{"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His", "Ile",
                                         "Leu", "Lys", "Met", "Phe", "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"};
    for (const char* code : codes) host.store.AppendAnswerEvent({at++, "Name", "3Letter", code, true, 1500, RoundKind::Quiz, 6});
    for (int i = 0; i < 5; ++i)
        host.store.AppendAnswerEvent({at++, "3Letter", "Name", codes[static_cast<std::size_t>(i)], true, 1500, RoundKind::Quiz, 6});
    host.store.SetInt("reviewNewCardsPerDay", 0);
    StartAndSettle();
    ASSERT_TRUE(Tap("m1_Review"));
    Frames(2);
    ASSERT_TRUE(Object("m1_ReviewNote").activeSelf());
    EXPECT_TRUE(Object("m1_ReviewNew").activeInHierarchy());
    ASSERT_TRUE(Object("m1_ReviewAhead").activeInHierarchy());
    EXPECT_EQ(Label("reviewAhead_Text"), translations->english.reviewAhead);
    // Two buttons share the row without touching.
    const float newX = Object("m1_ReviewNew").anchoredPosition().x, aheadX = Object("m1_ReviewAhead").anchoredPosition().x;
    EXPECT_LT(newX, aheadX);
    EXPECT_GE(aheadX - newX, Object("m1_ReviewAhead").sizeDelta().x);
    ASSERT_TRUE(Tap("m1_ReviewAhead"));
    Seconds(1.5f);
    ASSERT_EQ(controller->currentMenu, 0);
    ASSERT_EQ(controller->numOfQuestions, 20);
    // Only cards answered before, of the two pairs seeded.
    for (const RoundQuestion& q : controller->cardRound)
        EXPECT_TRUE((q.questionType == "Name" && q.answerType == "3Letter") ||
                    (q.questionType == "3Letter" && q.answerType == "Name"))
            << q.questionType << ">" << q.answerType;
    for (int n = 1; n <= 20; ++n) Answer(n % 5 != 0);
    Seconds(4.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    const std::vector<AnswerEvent>& events = host.store.events();
    ASSERT_EQ(events.size(), 45u);
    for (std::size_t i = 25; i < events.size(); ++i) EXPECT_EQ(events[i].roundKind, RoundKind::Review) << i;
    EXPECT_FALSE(host.store.HasKey("NumOfGamesPlayed"));
}

TEST_F(ReviewRoundsTest, EveryCardSeenLeavesReviewAheadAloneInTheMiddle) {
    // Every pair card answered right just now: no new card is left to offer.
    std::int64_t at = host.device.utcMsAtStart - 60'000;
    for (int index = 0; index < kPairCardCount; ++index) {
        const Card card = CardAt(index);
        host.store.AppendAnswerEvent({at++, std::string(PageNumToParamaterType(card.questionPage)),
                                      std::string(PageNumToParamaterType(card.answerPage)),
                                      std::string(kAminoAcidTable[static_cast<std::size_t>(card.aminoAcid)].threeLetter),
                                      true, 1500, RoundKind::Quiz, 6});
    }
    StartAndSettle();
    ASSERT_TRUE(Tap("m1_Review"));
    Frames(2);
    ASSERT_TRUE(Object("m1_ReviewNote").activeSelf());
    EXPECT_NE(Label("m1_ReviewNote_Text").find("Next card: "), std::string::npos);
    EXPECT_FALSE(Object("m1_ReviewNew").activeInHierarchy());
    ASSERT_TRUE(Object("m1_ReviewAhead").activeInHierarchy());
    EXPECT_EQ(Object("m1_ReviewAhead").anchoredPosition().x, 0.0f);
    ASSERT_TRUE(Tap("m1_ReviewAhead"));
    Seconds(1.5f);
    ASSERT_EQ(controller->currentMenu, 0);
    EXPECT_EQ(controller->numOfQuestions, 20);
}

TEST_F(ReviewRoundsTest, PropertyCardsComeDueAndAreAskedAsThePropertiesRoundAsksThem) {
    // Three property cards answered wrong in a properties round two days before
    // the test's start (the host's fixed clock), no new cards a day: a round of those three.
    std::int64_t at = host.device.utcMsAtStart - 2 * kMsPerDay;
    for (const auto& [key, code] : {std::pair{"aromatic", "Phe"}, std::pair{"charge", "Lys"}, std::pair{"pKa", "His"}})
        host.store.AppendAnswerEvent({at++, "Properties", key, code, false, 2500, RoundKind::Quiz, 4});
    host.store.SetInt("reviewNewCardsPerDay", 0);
    StartAndSettle();
    EXPECT_EQ(Label("m1_Review_Count"), "3");
    ASSERT_TRUE(Tap("m1_Review"));
    Seconds(1.5f);
    ASSERT_EQ(controller->currentMenu, 0);
    ASSERT_EQ(controller->numOfQuestions, 3);
    EXPECT_EQ(Label("q_Progress_Text"), "Review round \u00B7 Question 1 of 3");
    const std::map<std::string, std::string> lines{{"aromatic", "Which of these is aromatic?"},
                                                   {"charge", "Side-chain charge at pH 7.4?"},
                                                   {"pKa", "Side-chain pKa?"}};
    std::set<std::string> asked;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(controller->canClickOption) << "question " << n;
        // Laid out as a properties question: four options, its own question text, no pair of types.
        EXPECT_EQ(controller->currentQuestionType, "Properties");
        EXPECT_EQ(controller->numOfMCOptions, 4);
        asked.insert(controller->currentAnswerType);
        const std::string& question = Label("q_MC_Question_Box_Text");
        EXPECT_NE(question.find(lines.at(controller->currentAnswerType)), std::string::npos) << question;
        // The options are four different answers, one of them the card's amino acid.
        std::set<const AminoAcid*> options;
        for (int slot = 1; slot <= 4; ++slot) options.insert(controller->McOption(slot));
        EXPECT_EQ(options.size(), 4u);
        EXPECT_TRUE(options.contains(controller->question));
        Answer(true);
    }
    Seconds(4.0f);
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_EQ(asked, (std::set<std::string>{"aromatic", "charge", "pKa"}));
    // Kept as review events of the property cards, and the round says it was a review.
    const std::vector<AnswerEvent>& events = host.store.events();
    ASSERT_EQ(events.size(), 6u);
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_EQ(events[i].roundKind, RoundKind::Review);
        EXPECT_EQ(events[i].questionType, "Properties");
        EXPECT_TRUE(events[i].isCorrect);
        EXPECT_EQ(events[i].options, 4);
    }
    EXPECT_EQ(host.store.GetString("Properties:aromatic:Phe:Ans"), "1:");
    EXPECT_NE(Label("m4_EndScore_Text").find(translations->english.reviewRound), std::string::npos);
    EXPECT_EQ(Label("m4_EndScore_Text").find(translations->english.propertiesQuiz), std::string::npos);

    // Back on the title nothing is due; the statistics count the six answers.
    controller->ClickBackButton();
    Settle();
    ASSERT_EQ(controller->currentMenu, 1);
    EXPECT_EQ(Due(), "0");
    const ReviewRounds& reviews = features->reviewRounds;
    const StudyStatistics stats = MakeStudyStatistics(
        reviews.model().answers(), reviews.model().schedule(), reviews.Now(), reviews.settings(),
        [](double days) { return static_cast<std::int64_t>(std::floor(days)); });
    EXPECT_EQ(stats.answers, 6);
    EXPECT_EQ(stats.days.back().right, 3);
    EXPECT_EQ(stats.days[kStatisticsDays - 3].wrong, 3);
    EXPECT_EQ(stats.weeks.back().reviews, 3);
    EXPECT_EQ(stats.weeks.back().right, 3);
}

TEST_F(ReviewRoundsTest, TheSettingsStepTheRetentionAndTheNewCardsWithinTheirRanges) {
    StartAndSettle();
    controller->Click_Settings_Button();
    Settle();
    ASSERT_EQ(controller->currentMenu, 7);
    EXPECT_EQ(Label("m7_Retention_Value"), "90%");
    EXPECT_EQ(Label("m7_NewCards_Value"), "20");
    const auto takesTaps = [&](std::string_view name) { return Object(name).button()->interactable(); };
    EXPECT_TRUE(takesTaps("m7_Retention_Up"));
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Tap("m7_Retention_Up"));
    EXPECT_EQ(host.store.GetInt("reviewDesiredRetention", 0), 97);
    EXPECT_EQ(Label("m7_Retention_Value"), "97%");
    // At the end of its range a stepper is faint and takes no tap (nor plays a sound for nothing).
    const int soundsAtTheTop = PlaysOf("changeMenuPageButtonSound");
    EXPECT_FALSE(takesTaps("m7_Retention_Up"));
    EXPECT_LT(Object("m7_Retention_Up").groupAlpha(), 1.0f);
    EXPECT_FALSE(Tap("m7_Retention_Up"));
    EXPECT_EQ(PlaysOf("changeMenuPageButtonSound"), soundsAtTheTop);
    EXPECT_TRUE(takesTaps("m7_Retention_Down"));
    for (int i = 0; i < 17; ++i) ASSERT_TRUE(Tap("m7_Retention_Down"));
    EXPECT_EQ(host.store.GetInt("reviewDesiredRetention", 0), 80);
    EXPECT_FALSE(takesTaps("m7_Retention_Down"));
    EXPECT_TRUE(takesTaps("m7_Retention_Up"));
    EXPECT_EQ(Object("m7_Retention_Up").groupAlpha(), 1.0f);
    EXPECT_EQ(PlaysOf("changeMenuPageButtonSound"), soundsAtTheTop + 17);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("m7_NewCards_Down"));
    EXPECT_EQ(host.store.GetInt("reviewNewCardsPerDay", 0), 5);
    EXPECT_EQ(Label("m7_NewCards_Value"), "5");

    // Five new cards a day: a fresh learner's first round asks five.
    controller->ClickBackButton();
    Settle();
    ASSERT_EQ(controller->currentMenu, 1);
    ASSERT_TRUE(Tap("m1_Review"));
    Seconds(1.5f);
    ASSERT_EQ(controller->currentMenu, 0);
    EXPECT_EQ(controller->numOfQuestions, 5);
}

}  // namespace
}  // namespace residue::testing

namespace residue::testing {
namespace {

class StatisticsScreenTest : public ControllerFixture {
protected:
    const std::string& Label(std::string_view name) { return Object(name).text()->text(); }
};

TEST_F(StatisticsScreenTest, AFreshStoreSaysWhatFillsTheScreen) {
    StartAndSettle();
    ASSERT_TRUE(Tap("m1_Statistics"));
    Seconds(1.0f);
    ASSERT_EQ(controller->currentMenu, 10);
    EXPECT_TRUE(Object("m10_Empty").activeSelf());
    EXPECT_FALSE(Object("m10_Card").activeSelf());
    EXPECT_EQ(Label("m10_Empty"), translations->english.statisticsEmpty);
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, 1);
}

TEST_F(StatisticsScreenTest, ASeededStoreShowsItsDaysRunsWeeksAndForecastFromTheProgressMap) {
    // Two days ago five answers, today three: a run of one day, and two the longest.
    const std::int64_t today = host.device.utcMsAtStart;
    for (int i = 0; i < 5; ++i)
        host.store.AppendAnswerEvent({today - 2 * kMsPerDay + i, "Name", "1Letter", "Ala", i != 0, 1500, RoundKind::Quiz, 6});
    host.store.AppendAnswerEvent({today - 3 * kMsPerDay, "Name", "1Letter", "Gly", true, 1500, RoundKind::Quiz, 6});
    for (int i = 0; i < 3; ++i)
        host.store.AppendAnswerEvent({today - 60'000 + i, "Name", "1Letter", "Ala", i == 2, 1500, RoundKind::Review, 6});
    StartAndSettle();
    ASSERT_TRUE(Tap("m1_Progress"));
    Seconds(1.5f);
    ASSERT_EQ(controller->currentMenu, 8);
    ASSERT_TRUE(Tap("m8_Statistics"));
    Frames(2);
    ASSERT_EQ(controller->currentMenu, 10);
    EXPECT_FALSE(Object("m10_Empty").activeSelf());
    EXPECT_EQ(Label("m10_Runs_Text"), "Days in a row: 1 \u00B7 Longest: 2");
    EXPECT_EQ(Label("m10_Days_Max"), "Most in a day: 5");
    // Today's bars: one right on top of two wrong, scaled against the five of two days ago.
    const float right = Object("m10_Day30_Right").sizeDelta().y;
    const float wrong = Object("m10_Day30_Wrong").sizeDelta().y;
    const float tallest = Object("m10_Day28_Right").sizeDelta().y + Object("m10_Day28_Wrong").sizeDelta().y;
    EXPECT_NEAR(right * 5.0f, tallest, 0.5f);
    EXPECT_NEAR(wrong, 2.0f * right, 0.5f);
    EXPECT_NEAR(Object("m10_Day30_Wrong").anchoredPosition().y, right, 0.01f);
    EXPECT_FALSE(Object("m10_Day29_Right").activeSelf());
    // This week's reviews: Ala's first answer today was wrong (Gly's day was its first).
    EXPECT_EQ(Label("m10_Week4_Label"), "0%");
    // Ala, right today only after two wrong answers, is due again today; Gly has been due for a day.
    EXPECT_EQ(Label("m10_DueDay1_Label"), "2");
    // Back returns to the progress map it was opened from.
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, 8);
}

}  // namespace
}  // namespace residue::testing
