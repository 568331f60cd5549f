#include "review/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace residue::fsrs {

namespace {

double W(const Weights& w, int i) { return w[static_cast<std::size_t>(i)]; }

int G(Grade grade) { return static_cast<int>(grade); }

double ClampDifficulty(double d) { return std::clamp(d, kMinDifficulty, kMaxDifficulty); }

double InitialDifficulty(Grade grade, const Weights& w) {
    return ClampDifficulty(W(w, 4) - std::exp(W(w, 5) * (G(grade) - 1)) + 1.0);
}

}  // namespace

Model::Model(const Weights& w)
    // The factor scales time so that recall after S days is exactly 90 % for any decay w20.
    : w_(w),
      factor_(std::pow(0.9, -1.0 / W(w, 20)) - 1.0),
      easyDifficulty_(InitialDifficulty(Grade::Easy, w)),
      growthScale_(std::exp(W(w, 8))),
      lapseCap_(std::exp(W(w, 17) * W(w, 18))) {}

double Model::Retrievability(double elapsedDays, double stability) const {
    const double t = std::max(elapsedDays, 0.0);
    return std::pow(1.0 + factor_ * t / stability, -W(w_, 20));
}

double Model::IntervalDays(double desiredRetention, double stability) const {
    return stability / factor_ * (std::pow(desiredRetention, -1.0 / W(w_, 20)) - 1.0);
}

Memory Model::FirstMemory(Grade grade) const {
    return {std::max(W(w_, G(grade) - 1), 0.01), InitialDifficulty(grade, w_)};
}

// Linear damping towards 10, then a slight pull back towards the difficulty
// of a first Easy answer (D0(4), clamped as every D0 is), so that no card
// stays stuck at an extreme.
double Model::NextDifficulty(double d, Grade grade) const {
    const double delta = -W(w_, 6) * (G(grade) - 3);
    const double damped = d + delta * (10.0 - d) / 9.0;
    return ClampDifficulty(W(w_, 7) * easyDifficulty_ + (1.0 - W(w_, 7)) * damped);
}

Memory Model::NextMemory(const Memory& m, Grade grade, double elapsedDays, bool sameDay) const {
    // Stability moves by the difficulty the card had when it was answered.
    double stability = 0.0;
    if (sameDay) {
        double increase = std::exp(W(w_, 17) * (G(grade) - 3 + W(w_, 18))) * std::pow(m.stability, -W(w_, 19));
        if (G(grade) >= 3) increase = std::max(increase, 1.0);
        stability = std::max(m.stability * increase, kMinStability);
    } else {
        const double r = Retrievability(elapsedDays, m.stability);
        if (grade == Grade::Again) {
            const double s = W(w_, 11) * std::pow(m.difficulty, -W(w_, 12)) *
                             (std::pow(m.stability + 1.0, W(w_, 13)) - 1.0) * std::exp(W(w_, 14) * (1.0 - r));
            // Never above what it was before the lapse.
            stability = std::min(std::max(s, kMinStability), m.stability / lapseCap_);
        } else {
            const double hard = grade == Grade::Hard ? W(w_, 15) : 1.0;
            const double easy = grade == Grade::Easy ? W(w_, 16) : 1.0;
            const double growth = growthScale_ * (11.0 - m.difficulty) * std::pow(m.stability, -W(w_, 9)) *
                                  (std::exp(W(w_, 10) * (1.0 - r)) - 1.0) * hard * easy;
            stability = m.stability * (growth + 1.0);
        }
    }
    return {stability, NextDifficulty(m.difficulty, grade)};
}

double Retrievability(double elapsedDays, double stability, const Weights& w) {
    return Model(w).Retrievability(elapsedDays, stability);
}

double IntervalDays(double desiredRetention, double stability, const Weights& w) {
    return Model(w).IntervalDays(desiredRetention, stability);
}

Memory FirstMemory(Grade grade, const Weights& w) { return Model(w).FirstMemory(grade); }

Memory NextMemory(const Memory& memory, Grade grade, double elapsedDays, bool sameDay, const Weights& w) {
    return Model(w).NextMemory(memory, grade, elapsedDays, sameDay);
}

}  // namespace residue::fsrs
