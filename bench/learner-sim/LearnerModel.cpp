/*
 * Turns the days since a card's last answer into a chance of recall. Answer draws the outcome from
 * that chance and only then rewrites the half-life and time that later calls read. A learner's
 * draws share one seeded sequence, so the order of calls changes the results.
 */
#include "LearnerModel.h"

#include <algorithm>

#include "quiz/QuizParameters.h"

namespace residue::sim {

double Draws::Normal(double sd) {
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_ * sd;
    }
    // Box-Muller: two uniforms give two independent normals.
    const double radius = std::sqrt(-2.0 * std::log(Uniform()));
    const double angle = 2.0 * M_PI * Uniform();
    // Kept unscaled, as the next call may pass another sd.
    spare_ = radius * std::sin(angle);
    hasSpare_ = true;
    return radius * std::cos(angle) * sd;
}

Learner::Learner(const MemorySetting& setting, std::uint64_t seed) : setting_(setting), draws_(seed) {
    const double ability = draws_.Normal(0.3);
    for (CardMemory& card : cards_) card.k = std::exp2(ability - draws_.Normal(0.6));
}

double Learner::Recall(int card, double atDays) const {
    const CardMemory& memory = cards_[static_cast<std::size_t>(card)];
    if (!memory.answered) return 0.0;
    // One half-life after the last answer gives 0.5; a time before it gives 1.
    return std::exp2(-std::max(atDays - memory.lastDays, 0.0) / memory.halfLife);
}

double Learner::MeanRecall(double atDays) const {
    double sum = 0.0;
    for (int card = 0; card < kPairCardCount; ++card) sum += Recall(card, atDays);
    return sum / kPairCardCount;
}

int Learner::CardsAnswered() const {
    return static_cast<int>(std::count_if(cards_.begin(), cards_.end(), [](const CardMemory& c) { return c.answered; }));
}

Outcome Learner::Answer(int card, int options, double atDays) {
    CardMemory& memory = cards_[static_cast<std::size_t>(card)];
    const double p = Recall(card, atDays);
    // Uniform() is above 0, so a new card, with p = 0, can only be guessed.
    const bool recalled = draws_.Uniform() < p;
    const bool guessed = !recalled && draws_.Uniform() < 1.0 / options;
    const double k = memory.k;
    if (!memory.answered) {
        memory.answered = true;
        memory.halfLife = setting_.h0 * k;
    } else if (recalled) {
        // With gain 2.5, base 0.6 and k = 1, p = 0.5 multiplies by 2.85, p = 1 by 1.6.
        memory.halfLife *= 1.0 + setting_.gain * (1.0 - p) + setting_.base * k;
    } else if (guessed) {
        memory.halfLife *= 1.1;
    } else {
        // The floor is half the first half-life: from h0 * k a miss leaves 0.5 of it, not 0.45.
        memory.halfLife = std::max(0.5 * setting_.h0 * k, 0.45 * memory.halfLife);
    }
    memory.lastDays = atDays;
    return {recalled || guessed, guessed, p};
}

int OptionsOf(int card) { return NumOfMCOptionsFor(PageNumToParamaterType(CardAt(card).answerPage)); }

}  // namespace residue::sim
