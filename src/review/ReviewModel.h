#pragma once

// Everything the scheduler knows of one learner: every answer in time order,
// the FSRS-6 weights fitted to them, the learner's calibration of the
// model's recall, and the schedule they give. Before an answer is folded in,
// the weights are fitted again (from the last fit's) once the answers to
// cards seen before (the ones that tell how memory fades) have grown by a
// tenth since the last fit, or by one while they are few, so the first
// answers of a new learner inform the next prediction at once. The model's
// recall for each answer, as predicted before it was given, is what the
// calibration is fitted to. A model made from answers at once is the same as
// one that took them one by one.

#include <vector>

#include "review/FsrsFit.h"
#include "review/RecallCalibration.h"
#include "review/ReviewSchedule.h"

namespace residue {

class ReviewModel {
public:
    ReviewModel() = default;
    explicit ReviewModel(const std::vector<CardAnswer>& answers);

    // One more answer, later than every answer before it.
    void Add(const CardAnswer& answer);

    const ReviewSchedule& schedule() const { return schedule_; }
    const std::vector<CardAnswer>& answers() const { return answers_; }
    const fsrs::Weights& weights() const { return schedule_.weights(); }
    const RecallCalibration& calibration() const { return schedule_.calibration(); }
    // How many times the weights have been fitted.
    int fits() const { return fits_; }

private:
    void Refit();
    void Fold(const CardAnswer& answer);

    std::vector<CardAnswer> answers_;
    ReviewSchedule schedule_;
    std::vector<CalibrationPoint> predictions_;  // of the answers to cards seen before
    int answersOfSeenCardsAtLastFit_ = 0;
    int fits_ = 0;
};

}  // namespace residue
