#pragma once

// The memory model of FSRS-6 (the Free Spaced Repetition Scheduler, version
// 6): how likely a card is still recalled after some days, how long until it
// falls to a desired retention, and how its stability and difficulty change
// with each graded answer. Plain functions of numbers; times in days.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace residue::fsrs {

// 1 Again (wrong), 2 Hard, 3 Good, 4 Easy.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

using Weights = std::array<double, 21>;

// The published default parameters w0 ... w20.
inline constexpr Weights kDefaultWeights{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                         0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                         1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

inline constexpr double kMinStability = 0.01;
inline constexpr double kMinInitialStability = 0.1;
inline constexpr double kMinDifficulty = 1.0;
inline constexpr double kMaxDifficulty = 10.0;

// Stability S: days until recall falls to 90 %. Difficulty D: 1 (easy) to 10.
template <class Real>
struct BasicMemory {
    Real stability{};
    Real difficulty{};
};
using Memory = BasicMemory<double>;

// The formulas over one set of weights, with the constants that depend on the
// weights alone worked out once (a fit evaluates them millions of times).
// `Real` is double, or a number that carries derivatives with respect to the
// weights (Dual.h), with which a fit follows the gradient of its loss.
template <class Real>
class BasicModel {
public:
    using Parameters = std::array<Real, 21>;
    explicit BasicModel(const Parameters& w);
    Real Retrievability(double elapsedDays, const Real& stability) const;
    Real IntervalDays(double desiredRetention, const Real& stability) const;
    BasicMemory<Real> FirstMemory(Grade grade) const;
    BasicMemory<Real> NextMemory(const BasicMemory<Real>& memory, Grade grade, double elapsedDays, bool sameDay) const;
    const Parameters& weights() const { return w_; }

private:
    Real InitialDifficulty(Grade grade) const;
    Real NextDifficulty(const Real& d, Grade grade) const;
    Parameters w_;
    Real factor_;          // 0.9^(-1/w20) - 1
    Real easyDifficulty_;  // D0(4)
    Real growthScale_;     // e^w8
    Real lapseCap_;        // e^(w17 w18)
};
using Model = BasicModel<double>;

// Probability of recall `elapsedDays` after the last review of a card of stability S.
double Retrievability(double elapsedDays, double stability, const Weights& w = kDefaultWeights);

// Days after a review until recall falls to `desiredRetention` (0 < r < 1).
double IntervalDays(double desiredRetention, double stability, const Weights& w = kDefaultWeights);

// The memory after the first answer a card ever had.
Memory FirstMemory(Grade grade, const Weights& w = kDefaultWeights);

// The memory after a later answer, `elapsedDays` after the previous one;
// `sameDay` when both fall on one day of the learner's calendar.
Memory NextMemory(const Memory& memory, Grade grade, double elapsedDays, bool sameDay,
                  const Weights& w = kDefaultWeights);

// The formulas, for any number type: `using std::exp` and the like let a dual
// number's own functions be found beside the standard ones.

template <class Real>
BasicModel<Real>::BasicModel(const Parameters& w)
    // The factor scales time so that recall after S days is exactly 90 % for any decay w20.
    : w_(w) {
    using std::exp;
    using std::pow;
    factor_ = pow(0.9, -1.0 / w_[20]) - 1.0;
    easyDifficulty_ = InitialDifficulty(Grade::Easy);
    growthScale_ = exp(w_[8]);
    lapseCap_ = exp(w_[17] * w_[18]);
}

template <class Real>
Real BasicModel<Real>::InitialDifficulty(Grade grade) const {
    using std::exp;
    const Real d = w_[4] - exp(w_[5] * (static_cast<int>(grade) - 1.0)) + 1.0;
    return std::clamp(d, Real(kMinDifficulty), Real(kMaxDifficulty));
}

template <class Real>
Real BasicModel<Real>::Retrievability(double elapsedDays, const Real& stability) const {
    using std::pow;
    const double t = elapsedDays > 0.0 ? elapsedDays : 0.0;
    return pow(1.0 + factor_ * t / stability, -w_[20]);
}

template <class Real>
Real BasicModel<Real>::IntervalDays(double desiredRetention, const Real& stability) const {
    using std::pow;
    return stability / factor_ * (pow(desiredRetention, -1.0 / w_[20]) - 1.0);
}

template <class Real>
BasicMemory<Real> BasicModel<Real>::FirstMemory(Grade grade) const {
    const Real& s = w_[static_cast<std::size_t>(static_cast<int>(grade) - 1)];
    return {std::max(s, Real(kMinStability)), InitialDifficulty(grade)};
}

// Linear damping towards 10, then a slight pull back towards the difficulty
// of a first Easy answer (D0(4), clamped as every D0 is), so that no card
// stays stuck at an extreme.
template <class Real>
Real BasicModel<Real>::NextDifficulty(const Real& d, Grade grade) const {
    const Real delta = -w_[6] * (static_cast<int>(grade) - 3.0);
    const Real damped = d + delta * (10.0 - d) / 9.0;
    return std::clamp(w_[7] * easyDifficulty_ + (1.0 - w_[7]) * damped, Real(kMinDifficulty), Real(kMaxDifficulty));
}

template <class Real>
BasicMemory<Real> BasicModel<Real>::NextMemory(const BasicMemory<Real>& m, Grade grade, double elapsedDays,
                                               bool sameDay) const {
    using std::exp;
    using std::pow;
    const int g = static_cast<int>(grade);
    // Stability moves by the difficulty the card had when it was answered.
    Real stability;
    if (sameDay) {
        Real increase = exp(w_[17] * (g - 3.0 + w_[18])) * pow(m.stability, -w_[19]);
        if (g >= 3) increase = std::max(increase, Real(1.0));
        stability = std::max(m.stability * increase, Real(kMinStability));
    } else {
        const Real r = Retrievability(elapsedDays, m.stability);
        if (grade == Grade::Again) {
            const Real s = w_[11] * pow(m.difficulty, -w_[12]) * (pow(m.stability + 1.0, w_[13]) - 1.0) *
                           exp(w_[14] * (1.0 - r));
            // Never above what it was before the lapse, and never below the floor: the published
            // order (the floor first, then the cap) lets lapse after lapse take a card's stability
            // to nothing, so that minutes after seeing the answer recall would be told as gone.
            stability = std::max(std::min(s, m.stability / lapseCap_), Real(kMinStability));
        } else {
            Real growth = growthScale_ * (11.0 - m.difficulty) * pow(m.stability, -w_[9]) * (exp(w_[10] * (1.0 - r)) - 1.0);
            if (grade == Grade::Hard) growth = growth * w_[15];
            if (grade == Grade::Easy) growth = growth * w_[16];
            stability = m.stability * (growth + 1.0);
        }
    }
    return {stability, NextDifficulty(m.difficulty, grade)};
}

}  // namespace residue::fsrs
