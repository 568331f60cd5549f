#pragma once

// Practising the mistakes: a round of only the amino acids answered wrong in
// the quiz just played, in which a wrong answer brings its amino acid back at
// the end of the round until each has been answered right once. Plain
// functions over the round's answers and its asking order (catalogue numbers).

#include <span>
#include <vector>

namespace residue {

// One answer of a quiz or practice round, in the order given.
struct RoundAnswer {
    int catalogueNumber = 0;  // 1-based, as in the question lists
    bool isCorrect = false;
    bool isHinted = false;  // right or wrong, a hint helped
};

// The amino acids answered wrong or with a hint at least once, each once, in
// the order of the first such answer: what a practice round after these
// answers asks.
std::vector<int> MistakesOf(std::span<const RoundAnswer> answers);

// After an answer in a practice round: a wrong answer asks its amino acid
// again after every question still to come. Returns whether it was added.
bool AskAgainIfWrong(std::vector<int>& askingOrder, const RoundAnswer& answer);

}  // namespace residue
