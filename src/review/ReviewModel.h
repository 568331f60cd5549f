#pragma once

// Everything the scheduler knows of one learner: every answer in time order,
// the FSRS-6 weights fitted to them, and the schedule they give. The weights
// are fitted again whenever the answers have grown by half since the last
// fit, at a moment the caller picks (the start of a round), since a fit
// replays every answer.

#include <span>
#include <vector>

#include "review/FsrsFit.h"
#include "review/ReviewSchedule.h"

namespace residue {

class ReviewModel {
public:
    ReviewModel() = default;
    explicit ReviewModel(std::vector<CardAnswer> answers);

    // One more answer, later than every answer before it.
    void Add(const CardAnswer& answer);
    // Fits the weights again when enough new answers came in; returns whether it did.
    bool RefitIfDue();

    const ReviewSchedule& schedule() const { return schedule_; }
    const std::vector<CardAnswer>& answers() const { return answers_; }
    const fsrs::Weights& weights() const { return schedule_.weights(); }

private:
    void Rebuild(const fsrs::Weights& weights);

    std::vector<CardAnswer> answers_;
    ReviewSchedule schedule_;
    std::size_t answersAtLastFit_ = 0;
};

}  // namespace residue
