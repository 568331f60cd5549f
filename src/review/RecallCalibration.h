#pragma once

// The learner's own calibration of the memory model's recall: how right the
// fitted FSRS-6 predictions have been for this learner, as a map
// logit(recall) = a + b logit(model's recall) fitted to the predictions the
// model made before each answer (a right multiple-choice answer may be a
// lucky guess among its options), the recent ones weighing most. A fit to
// few answers is too sure of itself: predictions made from it come out too
// high where it thinks a card well kept and too low elsewhere, by the same
// amount for most cards. The map stays the identity until answers show more.

#include <span>

namespace residue {

struct RecallCalibration {
    double offset = 0.0;  // a
    double slope = 1.0;   // b, kept positive so that the order of cards stays

    double Apply(double modelRecall) const;
    // The model's recall that the map takes to `recall`.
    double Invert(double recall) const;
    bool IsIdentity() const { return offset == 0.0 && slope == 1.0; }
};

// One answer to a card seen before, with the model's recall predicted before it.
struct CalibrationPoint {
    double modelRecall = 0.0;
    int options = 0;  // 0: typed
    bool isCorrect = false;
};

// The map that fits the points (in time order) best, near the identity while they are few.
RecallCalibration FitCalibration(std::span<const CalibrationPoint> points);

}  // namespace residue
