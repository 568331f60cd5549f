#pragma once

// The state of practising the mistakes and of the recap: whether the quiz
// running (or just finished) is a practice round, what that round asks first,
// and every answer of the quiz or round, in the order given.

#include <cstddef>
#include <vector>

#include "core/FeatureModule.h"
#include "quiz/PracticeRound.h"

namespace residue {

struct PracticeState {
    bool isPracticeRound = false;
    // A round a feature module started with its own questions (a review),
    // each with its own pair; empty for a quiz or a practice round. Kept
    // after the round ends, for its results, until the next round starts.
    std::vector<RoundQuestion> cardRound;
    RoundKind cardRoundKind = RoundKind::Review;
    // The pair chosen before the round, given back when it ends.
    std::string pairQuestionBeforeCardRound;
    std::string pairAnswerBeforeCardRound;
    std::vector<int> practiceQuestions;     // catalogue numbers, before they are shuffled
    std::vector<RoundAnswer> roundAnswers;  // cleared when a quiz or practice round starts
    // Which amino acids (catalogue order) have a box on the results shown
    // last: the selection after a quiz, the practised ones after a practice
    // round (whose boxes are therefore not those of the selection).
    std::vector<bool> endBoxShown;

    bool IsShownOnResults(std::size_t catalogueIndex) const {
        return catalogueIndex < endBoxShown.size() && endBoxShown[catalogueIndex];
    }
};

}  // namespace residue
