#pragma once

// The recap of a finished quiz or practice round on the results screen: the
// share of right answers, the longest run of right answers, and which amino
// acids were answered right at their first question and which were not. A
// hinted answer counts as right but not as right first time.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/PracticeRound.h"

namespace residue {

struct RoundRecap {
    int answers = 0;
    int right = 0;
    int bestStreak = 0;                // the most right answers in a row
    std::vector<int> rightFirstTime;   // catalogue numbers, in the order first asked; no hint
    std::vector<int> neededPractice;   // answered wrong, or right only with a hint, when first asked
    std::vector<int> rightWithHint;    // of those, the ones answered right with a hint
};

RoundRecap MakeRoundRecap(std::span<const RoundAnswer> answers);

// Right answers out of all answers, 0 to 1; 0 for a round without answers.
float AccuracyOf(const RoundRecap& recap);

// The share as the app writes percentages ("75%").
std::string AccuracyText(const RoundRecap& recap);

// The two lists as one rich text: each heading on a line of its own in the
// bold cut, tinted as the results boxes are (right first time light green, to
// keep practising light red), its names below it. The names come ready to
// show (joined and, for Arabic, shaped), so that nothing here reorders text.
std::string RecapListsText(std::string_view rightFirstTimeHeading, std::string_view rightFirstTimeNames,
                           std::string_view keepPractisingHeading, std::string_view keepPractisingNames);

}  // namespace residue
