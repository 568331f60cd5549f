#include "review/ReviewModel.h"

#include <utility>

namespace residue {

namespace {
constexpr double kGrowthBeforeRefit = 1.5;
}

ReviewModel::ReviewModel(std::vector<CardAnswer> answers) : answers_(std::move(answers)) {
    Rebuild(fsrs::kDefaultWeights);
    RefitIfDue();
}

void ReviewModel::Add(const CardAnswer& answer) {
    answers_.push_back(answer);
    schedule_.Record(answer);
}

bool ReviewModel::RefitIfDue() {
    if (answers_.size() < static_cast<std::size_t>(fsrs::kMinAnswersToFit)) return false;
    if (answersAtLastFit_ > 0 &&
        static_cast<double>(answers_.size()) < kGrowthBeforeRefit * static_cast<double>(answersAtLastFit_))
        return false;
    // A fit needs answers of cards seen before; until there are enough, the defaults stay.
    if (fsrs::LogLoss(answers_, fsrs::kDefaultWeights).answers < fsrs::kMinAnswersToFit) return false;
    answersAtLastFit_ = answers_.size();
    Rebuild(fsrs::FitWeights(answers_));
    return true;
}

void ReviewModel::Rebuild(const fsrs::Weights& weights) {
    schedule_ = ReviewSchedule(weights);
    for (const CardAnswer& answer : answers_) schedule_.Record(answer);
}

}  // namespace residue
