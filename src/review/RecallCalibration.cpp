/*
 * Fits a two-number correction on the logit scale to past predictions and their outcomes, and
 * applies it in both directions. FitCalibration turns each prediction into a logit with a weight
 * that fades with age; FitMap then takes Newton steps from the identity, and Objective decides
 * whether a step is kept. The pull towards the identity stands both in Objective and in FitMap's
 * derivatives, so the two must change together. Without points the identity comes back, which
 * Apply and Invert pass through unchanged.
 */
#include "review/RecallCalibration.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace residue {

namespace {

// Half the weight after this many newer answers: the map follows the learner
// as the cards asked change (new ones at first, well known ones later).
constexpr double kHalfLife = 400.0;
// Points older than this many half-lives weigh too little to keep.
constexpr double kAgesKept = 12.0;
// The pull towards the identity: as much as one answer at these distances.
constexpr double kOffsetWidth = 0.5;
constexpr double kSlopeWidth = 0.3;
constexpr double kLeastSlope = 0.2;
constexpr double kMostSlope = 5.0;
// Keeps logits finite: a recall of 0 or 1 is read as 0.0001 or 0.9999, a logit of about -9.21 or
// 9.21.
constexpr double kEdge = 1e-4;
constexpr double kLeastProbability = 1e-6;
constexpr int kMostIterations = 30;

double Logit(double p) {
    const double q = std::clamp(p, kEdge, 1.0 - kEdge);
    return std::log(q / (1.0 - q));
}
double Logistic(double z) { return 1.0 / (1.0 + std::exp(-z)); }

struct Weighted {
    double z;       // logit of the model's recall
    double chance;  // of a lucky guess
    bool isCorrect;
    double weight;
};

double Objective(const std::vector<Weighted>& points, double a, double b) {
    double total = 0.0;
    for (const Weighted& p : points) {
        const double q = Logistic(a + b * p.z);
        // A recall of 0.6 with four options gives 0.6 + 0.4 * 0.25 = 0.7 for a right answer. The
        // clamp keeps the logarithm finite.
        const double right = std::clamp(q + (1.0 - q) * p.chance, kLeastProbability, 1.0 - kLeastProbability);
        total -= p.weight * std::log(p.isCorrect ? right : 1.0 - right);
    }
    const double za = a / kOffsetWidth;
    const double zb = (b - 1.0) / kSlopeWidth;
    return total + 0.5 * (za * za + zb * zb);
}

// Newton steps with the expected curvature, halved until the objective falls.
RecallCalibration FitMap(const std::vector<Weighted>& points) {
    double a = 0.0;
    double b = 1.0;
    if (points.empty()) return {};
    double best = Objective(points, a, b);
    for (int iteration = 0; iteration < kMostIterations; ++iteration) {
        const double wa = 1.0 / (kOffsetWidth * kOffsetWidth);
        const double wb = 1.0 / (kSlopeWidth * kSlopeWidth);
        double ga = a * wa;
        double gb = (b - 1.0) * wb;
        // Starting from the pull's own curvature keeps the determinant positive even when all
        // points share one z and cannot tell offset from slope.
        double haa = wa;
        double hbb = wb;
        double hab = 0.0;
        for (const Weighted& p : points) {
            const double q = Logistic(a + b * p.z);
            const double right = q + (1.0 - q) * p.chance;
            // With a single option the chance is 1 and so is `right`, whatever the map; the
            // divisions by 1 - right below would fail.
            if (right <= kLeastProbability || right >= 1.0 - kLeastProbability) continue;
            const double slope = (1.0 - p.chance) * q * (1.0 - q);  // d(right)/d(a + b z)
            const double bySlope = p.weight * (p.isCorrect ? -1.0 / right : 1.0 / (1.0 - right)) * slope;
            const double information = p.weight * slope * slope / (right * (1.0 - right));
            ga += bySlope;
            gb += bySlope * p.z;
            haa += information;
            hab += information * p.z;
            hbb += information * p.z * p.z;
        }
        const double determinant = haa * hbb - hab * hab;
        if (determinant <= 0.0) break;
        double da = -(hbb * ga - hab * gb) / determinant;
        double db = -(haa * gb - hab * ga) / determinant;
        double gain = 0.0;
        // A full step may overshoot. If no shortened step lowers the objective either, gain stays
        // 0 and the last accepted map is returned.
        for (int halving = 0; halving < 20; ++halving, da *= 0.5, db *= 0.5) {
            const double na = a + da;
            const double nb = std::clamp(b + db, kLeastSlope, kMostSlope);
            const double value = Objective(points, na, nb);
            if (value < best) {
                gain = best - value;
                best = value;
                a = na;
                b = nb;
                break;
            }
        }
        if (gain < 1e-9) break;
    }
    return {a, b};
}

}  // namespace

double RecallCalibration::Apply(double modelRecall) const {
    if (modelRecall <= 0.0 || IsIdentity()) return modelRecall;
    return Logistic(offset + slope * Logit(modelRecall));
}

double RecallCalibration::Invert(double recall) const {
    if (IsIdentity()) return recall;
    return Logistic((Logit(recall) - offset) / slope);
}

RecallCalibration FitCalibration(std::span<const CalibrationPoint> points) {
    std::vector<Weighted> weighted;
    // Newest first, so the break drops everything older at once. An answer 400 places back weighs
    // 0.5; one 4800 back, the oldest kept, about 0.00024.
    for (std::size_t i = points.size(); i-- > 0;) {
        const auto age = static_cast<double>(points.size() - 1 - i);
        if (age > kAgesKept * kHalfLife) break;
        const CalibrationPoint& p = points[i];
        weighted.push_back({Logit(p.modelRecall), p.options > 0 ? 1.0 / p.options : 0.0, p.isCorrect,
                            std::exp2(-age / kHalfLife)});
    }
    return FitMap(weighted);
}

}  // namespace residue
