#pragma once

// Fits the FSRS-6 parameters to one learner's own answers: the defaults are
// an average over many people and many kinds of cards, and a learner's memory
// of amino acids may be far from it. The fit minimises the log loss of every
// answer after a card's first, where a multiple-choice answer is right by
// recall or by a lucky guess among its options, plus a weak pull towards the
// start. Levenberg-Marquardt steps over the parameters that the answers can
// inform, each kept within bounds, with the gradient carried through the
// formulas themselves; deterministic, a few milliseconds for a few thousand
// answers, less when it starts from the weights of a fit just before.

#include <span>

#include "review/Fsrs.h"
#include "review/ReviewSchedule.h"

namespace residue::fsrs {

// Fewer answers of cards already seen than this inform no fit: the start stays.
inline constexpr int kMinAnswersToFit = 1;
// A fit reads at most this many answers: those of the cards studied most
// recently, each card with all its answers, so that a long history costs no more.
inline constexpr std::size_t kMostAnswersFitted = 3000;

// The log loss per answer of `answers` (in time order) under the weights;
// also how many answers it was taken over.
struct FitLoss {
    double perAnswer = 0.0;
    int answers = 0;
};
FitLoss LogLoss(std::span<const CardAnswer> answers, const Weights& weights);

// The weights that fit the answers best, pulled towards `start` and searched from it.
Weights FitWeights(std::span<const CardAnswer> answers, const Weights& start = kDefaultWeights);
// The same, searched from `from` (the weights of an earlier fit to fewer answers).
Weights FitWeights(std::span<const CardAnswer> answers, const Weights& start, const Weights& from);

}  // namespace residue::fsrs
