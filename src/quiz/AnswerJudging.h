#pragma once

// Judging a tapped option, as plain code: whether it is right, which slot
// holds the right answer, and how long the learner took.

#include <span>

namespace residue {

struct AminoAcid;

struct AnswerVerdict {
    bool isCorrect = false;
    // The slot (1 to the number of options) that holds the asked amino acid;
    // 0 when none does.
    int rightSlot = 0;
};

// A tap on an option is right when the option holds the asked amino acid.
// `options` are the slots' amino acids in slot order.
AnswerVerdict JudgeAnswer(const AminoAcid& tapped, const AminoAcid* question, std::span<AminoAcid* const> options);

// Milliseconds from the options being ready to the tap, rounded; -1 when the
// options were never ready (a negative ready time).
int ResponseMilliseconds(double optionsReadyTime, double tapTime);

}  // namespace residue
