#pragma once

// What a hint gives away, as plain choices: in a multiple-choice question two
// wrong options taken out of play, in a typed one the answer's first letter.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"

namespace residue {

// How many wrong options a hint takes away: two, keeping at least one wrong
// option beside the right one.
inline constexpr int kOptionsTakenAwayByHint = 2;

// The option slots (1-based, in slot order) a hint takes away: up to `count`
// wrong ones at random, so that the right one and at least one wrong one stay.
std::vector<int> SlotsToTakeAway(std::span<const bool> rightBySlot, int count, RandomSource& random);

// The first letter of an answer as a hint shows it: its first character with
// the marks that sit on it (an accent, a sound mark, an Arabic vowel sign);
// "" for an empty answer.
std::string FirstLetterOf(std::string_view answer);

}  // namespace residue
