// The learner's calibration of the memory model's recall.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/SeededGenerator.h"
#include "review/RecallCalibration.h"

namespace residue {
namespace {

double Logit(double p) { return std::log(p / (1.0 - p)); }
double Logistic(double z) { return 1.0 / (1.0 + std::exp(-z)); }

// Answers among `options` whose true recall is logistic(a + b logit(model's)).
std::vector<CalibrationPoint> Answers(double a, double b, int count, int options) {
    SeededGenerator random(7);
    const auto uniform = [&] { return (random.Next32() + 0.5) / 4294967296.0; };
    std::vector<CalibrationPoint> points;
    for (int i = 0; i < count; ++i) {
        const double model = 0.05 + 0.9 * uniform();
        const double truth = Logistic(a + b * Logit(model));
        const double right = truth + (1.0 - truth) / options;
        points.push_back({model, options, uniform() < right});
    }
    return points;
}

TEST(RecallCalibration, NoAnswersLeaveTheModelAsItIs) {
    const RecallCalibration none = FitCalibration({});
    EXPECT_TRUE(none.IsIdentity());
    for (double r : {0.0, 0.2, 0.9}) EXPECT_EQ(none.Apply(r), r);
}

// Thousands of answers find the map that made them, lucky guesses among the
// options counted out (the newest six hundred or so weigh most, hence the
// tolerance); a handful move it only a little.
TEST(RecallCalibration, FindsHowTheModelErrsFromTheLearnersAnswers) {
    struct Case { double a, b; int options; };
    for (const Case c : {Case{-0.8, 1.4, 6}, Case{0.6, 0.8, 4}, Case{0.0, 1.0, 6}}) {
        const RecallCalibration fitted = FitCalibration(Answers(c.a, c.b, 6000, c.options));
        EXPECT_NEAR(fitted.offset, c.a, 0.3) << c.a << " " << c.b;
        EXPECT_NEAR(fitted.slope, c.b, 0.3) << c.a << " " << c.b;
    }
    const RecallCalibration few = FitCalibration(Answers(-0.8, 1.4, 5, 6));
    EXPECT_LT(std::abs(few.offset), 0.4);
    EXPECT_LT(std::abs(few.slope - 1.0), 0.3);
}

// The newest answers weigh most: a learner who changed is followed.
TEST(RecallCalibration, FollowsTheNewestAnswers) {
    std::vector<CalibrationPoint> points = Answers(1.0, 1.0, 3000, 6);
    const std::vector<CalibrationPoint> newer = Answers(-1.0, 1.0, 3000, 6);
    points.insert(points.end(), newer.begin(), newer.end());
    EXPECT_LT(FitCalibration(points).offset, -0.7);
}

TEST(RecallCalibration, InvertUndoesApplyAndTheOrderStays) {
    const RecallCalibration map{-0.7, 1.6};
    double previous = 0.0;
    for (double r : {0.01, 0.1, 0.5, 0.9, 0.99}) {
        EXPECT_NEAR(map.Invert(map.Apply(r)), r, 1e-9);
        EXPECT_GT(map.Apply(r), previous);
        previous = map.Apply(r);
    }
    EXPECT_EQ(map.Apply(0.0), 0.0);  // never answered stays never answered
}

}  // namespace
}  // namespace residue
