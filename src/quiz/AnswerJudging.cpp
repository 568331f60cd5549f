/*
 * Judges a tap by comparing the addresses of records, not their contents, and turns two clock
 * readings in seconds into a response time.
 */
#include "quiz/AnswerJudging.h"

#include <cmath>

namespace residue {

AnswerVerdict JudgeAnswer(const AminoAcid& tapped, const AminoAcid* question, std::span<AminoAcid* const> options) {
    AnswerVerdict verdict{.isCorrect = &tapped == question};
    for (std::size_t slot = 0; slot < options.size(); ++slot) {
        if (options[slot] == question) {
            verdict.rightSlot = static_cast<int>(slot) + 1;
            break;
        }
    }
    return verdict;
}

int ResponseMilliseconds(double optionsReadyTime, double tapTime) {
    if (optionsReadyTime < 0.0) return -1;
    // Readings of 12.0 and 13.2346 seconds give 1235.
    return static_cast<int>(std::lround((tapTime - optionsReadyTime) * 1000.0));
}

}  // namespace residue
