#pragma once

// Answer histories: up to ten marks "1:" (right) or "0:" (wrong), newest first.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace residue {

inline constexpr int kHistoryLength = 10;

// The marks of a history, newest first. Only "0" and "1" are marks: empty
// pieces (the one after the final ":") and anything unreadable are skipped.
std::vector<int> HistoryMarks(std::string_view history);

// Right answers among the newest `most` marks, and how many marks that is,
// read without making a list of them (the weakest-first order reads twenty
// histories at a time).
struct HistoryShare {
    int right = 0;
    int answers = 0;
};
HistoryShare NewestShare(std::string_view history, int most = kHistoryLength);

// The history after one more answer: the new mark, then the nine newest old marks.
std::string AppendAnswerMark(std::string_view history, bool isCorrect);

// Share of right answers, 0 to 1, or -1 for a history without marks.
float ConvertPreviousAnsStrToDecimal(std::string_view history);

// The colour of a share of right answers: lightRed at exactly 0, lightGreen at
// exactly 1, a warm orange-to-yellow ramp below 0.5 and yellow-to-green above.
Color ColorDependingOnPercent(float deci, Color lightRed, Color lightGreen);

// A share as a whole-number percentage, "70%" (halves round away from zero).
std::string FormatPercentP0(float deci);

}  // namespace residue
