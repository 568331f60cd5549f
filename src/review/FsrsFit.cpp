#include "review/FsrsFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace residue::fsrs {

namespace {

// One parameter the fit moves: its bounds, and whether it moves by factors
// (a scale) or by steps (an exponent or a rate).
struct Fitted {
    int index;
    double low;
    double high;
    bool byFactor;
    double firstStep;  // a factor's logarithm, or a step
    double priorWidth; // how far from its start a parameter may go before the prior weighs as much as one answer
};

// The first stabilities, how stability grows on recall and falls on a lapse,
// the same-day change and the forgetting curve's decay. Difficulty's own
// parameters are left as published: the answers say little about them.
constexpr std::array<Fitted, 11> kFitted{{
    {0, 0.01, 100.0, true, 0.7, 3.0},
    {1, 0.01, 100.0, true, 0.7, 3.0},
    {2, 0.01, 100.0, true, 0.7, 3.0},
    {8, -3.0, 5.0, false, 0.5, 3.0},
    {9, 0.0, 0.8, false, 0.1, 0.5},
    {10, 0.01, 5.0, false, 0.3, 2.0},
    {11, 0.001, 10.0, true, 0.5, 3.0},
    {14, 0.0, 6.0, false, 0.5, 3.0},
    {17, 0.0, 3.0, false, 0.2, 2.0},
    {19, 0.0, 0.8, false, 0.1, 0.5},
    {20, 0.1, 3.0, false, 0.1, 0.5},
}};

constexpr int kRounds = 8;

struct Graded {
    const CardAnswer* answer;
    Grade grade;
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

// Grades as the schedule gives them (they depend on the answers only, not on
// the weights), for the answers of the cards fitted.
std::vector<Graded> GradeAll(std::span<const CardAnswer> answers) {
    const std::array<bool, kCardCount> fitted = CardsFitted(answers);
    std::vector<Graded> graded;
    graded.reserve(std::min(answers.size(), 2 * kMostAnswersFitted));
    ResponseTimes times;
    for (const CardAnswer& answer : answers) {
        if (answer.card < 0 || answer.card >= kCardCount) continue;
        const fsrs::Grade grade = GradeAnswer(answer.isCorrect, answer.responseMs, times.MedianRightMs(), answer.hinted);
        times.Add(answer);
        if (fitted[static_cast<std::size_t>(answer.card)]) graded.push_back({&answer, grade});
    }
    return graded;
}

FitLoss Loss(const std::vector<Graded>& graded, const Weights& w) {
    const Model model(w);
    std::array<CardState, kCardCount> cards{};
    double total = 0.0;
    int counted = 0;
    for (const Graded& g : graded) {
        const CardAnswer& answer = *g.answer;
        CardState& card = cards[static_cast<std::size_t>(answer.card)];
        if (card.seen) {
            const double recall = model.Retrievability(answer.atDays - card.lastAnswerDays, card.memory.stability);
            const double chance = answer.options > 0 ? 1.0 / answer.options : 0.0;
            const double right = std::clamp(recall + (1.0 - recall) * chance, 1e-6, 1.0 - 1e-6);
            total -= std::log(answer.isCorrect ? right : 1.0 - right);
            ++counted;
        }
        card = AdvanceCard(card, answer, g.grade, model);
    }
    return {counted > 0 ? total / counted : 0.0, counted};
}

double Position(const Fitted& p, double value) { return p.byFactor ? std::log(value) : value; }
double Value(const Fitted& p, double position) {
    const double value = p.byFactor ? std::exp(position) : position;
    return std::clamp(value, p.low, p.high);
}

}  // namespace

FitLoss LogLoss(std::span<const CardAnswer> answers, const Weights& weights) {
    return Loss(GradeAll(answers), weights);
}

Weights FitWeights(std::span<const CardAnswer> answers, const Weights& start) {
    const std::vector<Graded> graded = GradeAll(answers);
    Weights w = start;
    for (const Fitted& p : kFitted) w[static_cast<std::size_t>(p.index)] = Value(p, Position(p, w[static_cast<std::size_t>(p.index)]));
    const FitLoss first = Loss(graded, w);
    if (first.answers < kMinAnswersToFit) return start;

    // Total loss plus a weak pull towards the start, which matters only while answers are few.
    const auto objective = [&](const Weights& candidate) {
        double prior = 0.0;
        for (const Fitted& p : kFitted) {
            const auto i = static_cast<std::size_t>(p.index);
            const double z = (Position(p, candidate[i]) - Position(p, start[i])) / p.priorWidth;
            prior += 0.5 * z * z;
        }
        return Loss(graded, candidate).perAnswer * first.answers + prior;
    };
    double best = objective(w);
    std::array<double, kFitted.size()> steps{};
    for (std::size_t k = 0; k < kFitted.size(); ++k) steps[k] = kFitted[k].firstStep;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < kFitted.size(); ++k) {
            const Fitted& p = kFitted[k];
            const auto i = static_cast<std::size_t>(p.index);
            bool moved = false;
            for (const double direction : {1.0, -1.0}) {
                Weights candidate = w;
                candidate[i] = Value(p, Position(p, w[i]) + direction * steps[k]);
                if (candidate[i] == w[i]) continue;
                const double loss = objective(candidate);
                if (loss < best) {
                    best = loss;
                    w = candidate;
                    moved = true;
                    break;
                }
            }
            if (!moved) steps[k] *= 0.5;
        }
    }
    return w;
}

}  // namespace residue::fsrs
