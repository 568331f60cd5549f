/*
 * Takes answers one at a time, keeps the recall predicted for those of seen cards, and from time
 * to time rebuilds the schedule under refitted weights by replaying every stored answer.
 */
#include "review/ReviewModel.h"

namespace residue {

namespace {
constexpr double kGrowthBeforeRefit = 1.1;
}

ReviewModel::ReviewModel(const std::vector<CardAnswer>& answers) {
    answers_.reserve(answers.size());
    for (const CardAnswer& answer : answers) Add(answer);
}

void ReviewModel::Add(const CardAnswer& answer) {
    answers_.push_back(answer);
    Fold(answer);
    const auto seenCards = static_cast<int>(predictions_.size());
    // After a fit at 5 such answers the next comes at 6; after one at 25 it comes at 28, the first
    // count past 27.5.
    if (seenCards >= fsrs::kMinAnswersToFit && seenCards > answersOfSeenCardsAtLastFit_ &&
        seenCards >= kGrowthBeforeRefit * answersOfSeenCardsAtLastFit_)
        Refit();
}

void ReviewModel::Fold(const CardAnswer& answer) {
    // The prediction has to be taken before Record changes the card's state. The range test guards
    // the State lookup.
    if (answer.card >= 0 && answer.card < kCardCount && schedule_.State(answer.card).seen)
        predictions_.push_back({schedule_.ModelRecall(answer.card, answer.atDays), answer.options, answer.isCorrect});
    schedule_.Record(answer);
}

void ReviewModel::Refit() {
    answersOfSeenCardsAtLastFit_ = static_cast<int>(predictions_.size());
    ++fits_;
    const fsrs::Weights weights = fsrs::FitWeights(answers_, fsrs::kDefaultWeights, schedule_.weights());
    // The answers fold in again under the new weights; their predictions stay as they were made.
    schedule_ = ReviewSchedule(weights, FitCalibration(predictions_));
    for (const CardAnswer& answer : answers_) schedule_.Record(answer);
}

}  // namespace residue
