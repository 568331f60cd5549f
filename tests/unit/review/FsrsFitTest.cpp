// Fitting the weights to a learner's answers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/SeededGenerator.h"
#include "review/FsrsFit.h"
#include "review/ReviewModel.h"

namespace residue {
namespace {

// Answers of a learner whose memory follows FSRS-6 with first stabilities a
// tenth of the defaults (one who forgets within hours), reviewed daily.
std::vector<CardAnswer> AnswersOfAForgetfulLearner(int cards, int days) {
    fsrs::Weights truth = fsrs::kDefaultWeights;
    for (int i = 0; i < 4; ++i) truth[static_cast<std::size_t>(i)] *= 0.1;
    const fsrs::Model model(truth);
    SeededGenerator random(42);
    const auto uniform = [&] { return (random.Next32() + 0.5) / 4294967296.0; };
    std::vector<CardState> states(static_cast<std::size_t>(cards));
    std::vector<CardAnswer> answers;
    for (int day = 1; day <= days; ++day) {
        for (int card = 0; card < cards; ++card) {
            CardState& state = states[static_cast<std::size_t>(card)];
            const double at = day + 0.5 + card * 1e-4;
            const double recall = state.seen ? model.Retrievability(at - state.lastAnswerDays, state.memory.stability) : 0.0;
            const bool right = uniform() < recall + (1.0 - recall) / 6.0;
            const CardAnswer answer{card, right, at, day, -1, 6};
            state = AdvanceCard(state, answer, GradeAnswer(right, -1, std::nullopt), model);
            answers.push_back(answer);
        }
    }
    return answers;
}

TEST(FsrsFit, FitsBetterThanTheDefaultsAndFindsTheShortMemory) {
    const std::vector<CardAnswer> answers = AnswersOfAForgetfulLearner(60, 8);
    const fsrs::Weights fitted = fsrs::FitWeights(answers);
    const fsrs::FitLoss before = fsrs::LogLoss(answers, fsrs::kDefaultWeights);
    const fsrs::FitLoss after = fsrs::LogLoss(answers, fitted);
    EXPECT_EQ(before.answers, 60 * 7);
    EXPECT_LT(after.perAnswer, before.perAnswer - 0.02);
    // The first stability after a wrong answer comes out well below the default.
    EXPECT_LT(fitted[0], 0.5 * fsrs::kDefaultWeights[0]);
    // The same answers give the same weights.
    EXPECT_EQ(fsrs::FitWeights(answers), fitted);
}

TEST(FsrsFit, FirstAnswersAloneKeepTheStart) {
    // A day of first answers says nothing of how memory fades.
    const std::vector<CardAnswer> answers = AnswersOfAForgetfulLearner(30, 1);
    ASSERT_LT(fsrs::LogLoss(answers, fsrs::kDefaultWeights).answers, fsrs::kMinAnswersToFit);
    EXPECT_EQ(fsrs::FitWeights(answers), fsrs::kDefaultWeights);
}

TEST(FsrsFit, ALongHistoryIsFittedOnTheCardsStudiedLast) {
    const std::vector<CardAnswer> answers = AnswersOfAForgetfulLearner(500, 8);
    ASSERT_GT(answers.size(), fsrs::kMostAnswersFitted);
    // 8 answers a card: the 375 cards answered last make 3,000, of which 7 each come after a first.
    EXPECT_EQ(fsrs::LogLoss(answers, fsrs::kDefaultWeights).answers, 375 * 7);
}

TEST(ReviewModel, RefitsAfterEachOfTheFirstAnswersThenOnATenthMore) {
    // 40 cards a day for 6 days: 200 answers of cards seen before. Fits after
    // each of the first 10, then at 11, 13, 15, 17, 19, 21, 24, ... 170, 187: 37 fits.
    const std::vector<CardAnswer> answers = AnswersOfAForgetfulLearner(40, 6);
    ReviewModel model;
    std::vector<int> fitsAfter;
    for (const CardAnswer& answer : answers) {
        model.Add(answer);
        fitsAfter.push_back(model.fits());
    }
    EXPECT_EQ(fitsAfter[39], 0);  // the first day's answers tell nothing of forgetting
    EXPECT_EQ(fitsAfter[40], 1);
    EXPECT_EQ(fitsAfter[49], 10);
    EXPECT_EQ(fitsAfter[50], 11);
    EXPECT_EQ(fitsAfter[51], 11);
    EXPECT_EQ(model.fits(), 37);
    EXPECT_NE(model.weights(), fsrs::kDefaultWeights);
    // A model made from the same answers at once is the same model.
    const ReviewModel rebuilt(answers);
    EXPECT_EQ(rebuilt.answers().size(), answers.size());
    EXPECT_EQ(rebuilt.weights(), model.weights());
    EXPECT_EQ(rebuilt.calibration().offset, model.calibration().offset);
    EXPECT_EQ(rebuilt.calibration().slope, model.calibration().slope);
    for (int card = 0; card < 40; ++card)
        EXPECT_EQ(rebuilt.schedule().PredictedRecall(card, 8.0), model.schedule().PredictedRecall(card, 8.0));
}

}  // namespace
}  // namespace residue
