#include "review/FsrsFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "review/Dual.h"

namespace residue::fsrs {

namespace {

// One parameter the fit moves: the bounds the search keeps it in, whether it
// moves by factors (a scale, searched by its logarithm) or by steps (an
// exponent or a rate), and how far from the start it may go before the pull
// back weighs as much as one answer.
struct Fitted {
    std::size_t index;
    double low;
    double high;
    bool byFactor;
    double priorWidth;
};

// Every parameter that a learner's answers inform: the first stabilities, the
// first difficulty and how it moves, how stability grows on recall (and on a
// Hard answer) and falls on a lapse (and its cap), the same-day change and
// the forgetting curve's decay. Left as published: the Easy answer's two
// (never given here), how the first difficulty differs by grade, and the
// slight pull back to easy difficulty.
//
// The bounds are the search's, not the formulas': they keep it where the
// formulas behave and away from values no memory has. The decay w20 may go
// from 0.05 (a long tail: still 72 % after a hundred stabilities) to 20, where
// the power curve is within a point of an exponential one over ten
// stabilities: the published 0.1542 and its usual fitted range, up to ~1,
// cannot tell of a learner who forgets within hours and keeps nothing after
// a day.
//
// The widths are narrow enough (a first stability moves by a factor of
// e^1.2 = 3.3 for the cost of one answer) that a fit to the few answers of a
// learner's first days stays near the start: with wide ones, a refit in the
// middle of a round read a couple of lucky taps as a strong memory and told
// cards as 94 % recalled that were below 10 %.
constexpr std::array<Fitted, 17> kFitted{{
    {0, 0.01, 100.0, true, 1.2},
    {1, 0.01, 100.0, true, 1.2},  // pulled towards w0, not its start: see kTiedToFirstAgain
    {2, 0.01, 100.0, true, 1.2},
    {4, 1.0, 10.0, false, 1.2},
    {6, 0.0, 6.0, false, 0.8},
    {8, -3.0, 5.0, false, 1.2},
    {9, 0.0, 0.8, false, 0.2},
    {10, 0.01, 5.0, false, 0.8},
    {11, 0.001, 10.0, true, 1.2},
    {12, 0.0, 1.0, false, 0.12},
    {13, 0.01, 1.5, false, 0.2},
    {14, 0.0, 6.0, false, 1.2},
    {15, 0.001, 1.0, true, 1.2},
    {17, 0.0, 3.0, false, 0.8},
    {18, 0.0, 2.0, false, 0.2},
    {19, 0.0, 0.8, false, 0.2},
    {20, 0.05, 20.0, true, 0.8},
}};
constexpr std::size_t kCount = kFitted.size();

// A right first answer to a multiple-choice card is graded Hard (it may have
// been a guess): until the answers after such cards say otherwise, their
// first stability w1 is pulled towards that of a wrong first answer, w0,
// rather than to the published value for a Hard recall. Asking such cards
// early costs little; predicting them as known would leave them unasked.
constexpr std::size_t kFirstAgain = 0;
constexpr std::size_t kTiedToFirstAgain = 1;

constexpr int kMostIterations = 40;
// The fit stops once a step lowers the objective by less than this share of
// it: the last thousandth moves predictions by little, and the model's next
// refit, a tenth more answers on, starts from these weights and carries on.
constexpr double kLeastRelativeGain = 1e-3;
constexpr int kMostTries = 12;

using Differentiated = Dual<kCount>;
using Positions = std::array<double, kCount>;

// An answer as the fit replays it, with what does not depend on the weights
// (the learner's median time for right answers then) worked out once.
struct Replayed {
    int card;
    bool isCorrect;
    double atDays;
    std::int64_t localDay;
    int responseMs;
    std::optional<int> medianRightMs;
    int options;
    bool hinted;
};

// Which cards a fit reads: all, or beyond kMostAnswersFitted answers the
// cards answered most recently, whole, until their answers reach it.
std::array<bool, kCardCount> CardsFitted(std::span<const CardAnswer> answers) {
    std::array<bool, kCardCount> fitted{};
    if (answers.size() <= kMostAnswersFitted) {
        fitted.fill(true);
        return fitted;
    }
    std::array<std::size_t, kCardCount> count{};
    for (const CardAnswer& answer : answers)
        if (answer.card >= 0 && answer.card < kCardCount) ++count[static_cast<std::size_t>(answer.card)];
    std::size_t taken = 0;
    for (auto answer = answers.rbegin(); answer != answers.rend() && taken < kMostAnswersFitted; ++answer) {
        if (answer->card < 0 || answer->card >= kCardCount) continue;
        const auto card = static_cast<std::size_t>(answer->card);
        if (fitted[card]) continue;
        fitted[card] = true;
        taken += count[card];
    }
    return fitted;
}

std::vector<Replayed> Prepare(std::span<const CardAnswer> answers) {
    const std::array<bool, kCardCount> fitted = CardsFitted(answers);
    std::vector<Replayed> replayed;
    replayed.reserve(std::min(answers.size(), 2 * kMostAnswersFitted));
    ResponseTimes times;
    for (const CardAnswer& answer : answers) {
        if (answer.card < 0 || answer.card >= kCardCount) continue;
        if (fitted[static_cast<std::size_t>(answer.card)])
            replayed.push_back({answer.card, answer.isCorrect, answer.atDays, answer.localDay, answer.responseMs,
                                times.MedianRightMs(), answer.options, answer.hinted});
        times.Add(answer);
    }
    return replayed;
}

// Replays the answers under a model, as the schedule grades and folds them,
// and hands each answer of a card seen before to `counted` with its predicted recall.
template <class Real, class Counted>
void Replay(const std::vector<Replayed>& answers, const BasicModel<Real>& model, Counted&& counted) {
    struct Card {
        bool seen = false;
        BasicMemory<Real> memory;
        double lastDays = 0.0;
        std::int64_t lastDay = 0;
    };
    std::vector<Card> cards(static_cast<std::size_t>(kCardCount));
    for (const Replayed& answer : answers) {
        Card& card = cards[static_cast<std::size_t>(answer.card)];
        Real recall(0.0);
        if (card.seen) {
            recall = model.Retrievability(answer.atDays - card.lastDays, card.memory.stability);
            counted(answer, recall);
        }
        const Grade grade =
            GradeAnswer(answer.isCorrect, answer.responseMs, answer.medianRightMs, answer.hinted, ValueOf(recall),
                        answer.options);
        card.memory = MemoryAfterAnswer(model, card.seen, card.memory, grade, answer.atDays - card.lastDays,
                                        answer.localDay == card.lastDay);
        card.seen = true;
        card.lastDays = std::max(card.lastDays, answer.atDays);
        card.lastDay = answer.localDay;
    }
}

// A right answer comes by recall or, failing it, by a lucky guess among the options.
constexpr double kLeastProbability = 1e-6;
double Chance(int options) { return options > 0 ? 1.0 / options : 0.0; }

FitLoss Loss(const std::vector<Replayed>& answers, const Weights& w) {
    double total = 0.0;
    int counted = 0;
    Replay(answers, Model(w), [&](const Replayed& answer, double recall) {
        const double chance = Chance(answer.options);
        const double right = std::clamp(recall + (1.0 - recall) * chance, kLeastProbability, 1.0 - kLeastProbability);
        total -= std::log(answer.isCorrect ? right : 1.0 - right);
        ++counted;
    });
    return {counted > 0 ? total / counted : 0.0, counted};
}

double Position(const Fitted& p, double value) { return p.byFactor ? std::log(value) : value; }
double ValueAt(const Fitted& p, double position) { return p.byFactor ? std::exp(position) : position; }
double LowPosition(const Fitted& p) { return Position(p, p.low); }
double HighPosition(const Fitted& p) { return Position(p, p.high); }

Weights WeightsAt(const Positions& x, Weights w) {
    for (std::size_t k = 0; k < kCount; ++k) w[kFitted[k].index] = ValueAt(kFitted[k], x[k]);
    return w;
}

// The pull towards the start: each parameter's own, and w1's towards w0.
struct Prior {
    Positions centre{};
    double Value(const Positions& x) const {
        double total = 0.0;
        for (std::size_t k = 0; k < kCount; ++k) {
            const double c = k == kTiedToFirstAgain ? x[kFirstAgain] : centre[k];
            const double z = (x[k] - c) / (kFitted[k].priorWidth);
            total += 0.5 * z * z;
        }
        return total;
    }
    void AddSlopeAndCurvature(const Positions& x, Positions& slope,
                              std::array<std::array<double, kCount>, kCount>& curvature) const {
        for (std::size_t k = 0; k < kCount; ++k) {
            const double weight = 1.0 / (kFitted[k].priorWidth * kFitted[k].priorWidth);
            if (k == kTiedToFirstAgain) {
                const double d = (x[k] - x[kFirstAgain]) * weight;
                slope[k] += d;
                slope[kFirstAgain] -= d;
                curvature[k][k] += weight;
                curvature[kFirstAgain][kFirstAgain] += weight;
                curvature[k][kFirstAgain] -= weight;
                curvature[kFirstAgain][k] -= weight;
            } else {
                slope[k] += (x[k] - centre[k]) * weight;
                curvature[k][k] += weight;
            }
        }
    }
};

using Matrix = std::array<std::array<double, kCount>, kCount>;

// The loss's slope and its expected curvature (the Fisher information of the
// answers) at x, from one replay that carries the derivatives.
void SlopeAndCurvature(const std::vector<Replayed>& answers, const Weights& base, const Positions& x, Positions& slope,
                       Matrix& curvature) {
    std::array<Differentiated, 21> w;
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = Differentiated(base[i]);
    for (std::size_t k = 0; k < kCount; ++k) {
        const double value = ValueAt(kFitted[k], x[k]);
        w[kFitted[k].index] = Differentiated::Input(value, k, kFitted[k].byFactor ? value : 1.0);
    }
    slope.fill(0.0);
    for (auto& row : curvature) row.fill(0.0);
    Replay(answers, BasicModel<Differentiated>(w), [&](const Replayed& answer, const Differentiated& recall) {
        const double chance = Chance(answer.options);
        const double right = recall.value + (1.0 - recall.value) * chance;
        if (right <= kLeastProbability || right >= 1.0 - kLeastProbability) return;
        // d(right)/dx = (1 - chance) d(recall)/dx.
        const double scale = 1.0 - chance;
        const double bySlope = (answer.isCorrect ? -1.0 / right : 1.0 / (1.0 - right));
        const double information = 1.0 / (right * (1.0 - right));
        for (std::size_t i = 0; i < kCount; ++i) {
            const double di = scale * recall.derivatives[i];
            if (di == 0.0) continue;
            slope[i] += bySlope * di;
            for (std::size_t j = 0; j <= i; ++j) curvature[i][j] += information * di * scale * recall.derivatives[j];
        }
    });
    for (std::size_t i = 0; i < kCount; ++i)
        for (std::size_t j = 0; j < i; ++j) curvature[j][i] = curvature[i][j];
}

// Solves a x = b for a symmetric positive definite a (Cholesky); false when it is not.
bool Solve(Matrix a, Positions b, Positions& x) {
    for (std::size_t i = 0; i < kCount; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            double sum = a[i][j];
            for (std::size_t k = 0; k < j; ++k) sum -= a[i][k] * a[j][k];
            if (i == j) {
                if (sum <= 0.0) return false;
                a[i][i] = std::sqrt(sum);
            } else {
                a[i][j] = sum / a[j][j];
            }
        }
    }
    for (std::size_t i = 0; i < kCount; ++i) {
        double sum = b[i];
        for (std::size_t k = 0; k < i; ++k) sum -= a[i][k] * b[k];
        b[i] = sum / a[i][i];
    }
    for (std::size_t i = kCount; i-- > 0;) {
        double sum = b[i];
        for (std::size_t k = i + 1; k < kCount; ++k) sum -= a[k][i] * b[k];
        b[i] = sum / a[i][i];
    }
    x = b;
    return true;
}

}  // namespace

FitLoss LogLoss(std::span<const CardAnswer> answers, const Weights& weights) {
    return Loss(Prepare(answers), weights);
}

Weights FitWeights(std::span<const CardAnswer> answers, const Weights& start) { return FitWeights(answers, start, start); }

// Levenberg-Marquardt steps on the total log loss plus the prior: each step
// solves the curvature (with a damping that grows while steps fail) against
// the slope, parameters at a bound they push against stay there, and a step
// is taken only when it lowers the objective.
Weights FitWeights(std::span<const CardAnswer> answers, const Weights& start, const Weights& from) {
    const std::vector<Replayed> replayed = Prepare(answers);
    Prior prior;
    Positions x{};
    for (std::size_t k = 0; k < kCount; ++k) {
        const Fitted& p = kFitted[k];
        prior.centre[k] = Position(p, start[p.index]);
        x[k] = std::clamp(Position(p, from[p.index]), LowPosition(p), HighPosition(p));
    }
    const FitLoss first = Loss(replayed, WeightsAt(x, start));
    if (first.answers < kMinAnswersToFit) return start;
    const auto objective = [&](const Positions& at) {
        const FitLoss loss = Loss(replayed, WeightsAt(at, start));
        return loss.perAnswer * loss.answers + prior.Value(at);
    };
    double best = first.perAnswer * first.answers + prior.Value(x);
    double damping = 1e-3;
    for (int iteration = 0; iteration < kMostIterations; ++iteration) {
        Positions slope;
        Matrix curvature;
        SlopeAndCurvature(replayed, start, x, slope, curvature);
        prior.AddSlopeAndCurvature(x, slope, curvature);
        // A parameter at a bound that the slope pushes beyond it stays out of this step.
        std::array<bool, kCount> free{};
        for (std::size_t k = 0; k < kCount; ++k)
            free[k] = !(x[k] <= LowPosition(kFitted[k]) && slope[k] > 0.0) &&
                      !(x[k] >= HighPosition(kFitted[k]) && slope[k] < 0.0);
        bool improved = false;
        double gain = 0.0;
        for (int attempt = 0; attempt < kMostTries && !improved; ++attempt) {
            Matrix a{};
            Positions b{};
            for (std::size_t i = 0; i < kCount; ++i) {
                for (std::size_t j = 0; j < kCount; ++j) a[i][j] = free[i] && free[j] ? curvature[i][j] : 0.0;
                a[i][i] = free[i] ? curvature[i][i] * (1.0 + damping) + 1e-12 : 1.0;
                b[i] = free[i] ? -slope[i] : 0.0;
            }
            Positions step;
            if (!Solve(a, b, step)) {
                damping *= 4.0;
                continue;
            }
            Positions next = x;
            for (std::size_t k = 0; k < kCount; ++k)
                next[k] = std::clamp(x[k] + step[k], LowPosition(kFitted[k]), HighPosition(kFitted[k]));
            const double value = objective(next);
            if (value < best) {
                gain = best - value;
                best = value;
                x = next;
                improved = true;
                damping = std::max(damping / 3.0, 1e-7);
            } else {
                damping *= 4.0;
            }
        }
        if (!improved || gain < kLeastRelativeGain * std::max(1.0, best)) break;
    }
    return WeightsAt(x, start);
}

}  // namespace residue::fsrs
