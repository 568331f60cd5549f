#pragma once

// The memory model of FSRS-6 (the Free Spaced Repetition Scheduler, version
// 6): how likely a card is still recalled after some days, how long until it
// falls to a desired retention, and how its stability and difficulty change
// with each graded answer. Plain functions of plain numbers; times in days.

#include <array>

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
struct Memory {
    double stability = 0.0;
    double difficulty = 0.0;
};

// The formulas over one set of weights, with the constants that depend on the
// weights alone worked out once (a fit evaluates them millions of times).
class Model {
public:
    explicit Model(const Weights& w = kDefaultWeights);
    double Retrievability(double elapsedDays, double stability) const;
    double IntervalDays(double desiredRetention, double stability) const;
    Memory FirstMemory(Grade grade) const;
    Memory NextMemory(const Memory& memory, Grade grade, double elapsedDays, bool sameDay) const;
    const Weights& weights() const { return w_; }

private:
    double NextDifficulty(double d, Grade grade) const;
    Weights w_;
    double factor_;          // 0.9^(-1/w20) - 1
    double easyDifficulty_;  // D0(4)
    double growthScale_;     // e^w8
    double lapseCap_;        // e^(w17 w18)
};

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

}  // namespace residue::fsrs
