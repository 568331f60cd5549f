/*
 * Works out what a hint reveals: a random choice of wrong option slots, or the opening character
 * of an answer.
 */
#include "recall/HintChoice.h"

#include <algorithm>
#include <array>

#include "recall/TextFolding.h"

namespace residue {

std::vector<int> SlotsToTakeAway(std::span<const bool> rightBySlot, int count, RandomSource& random) {
    std::vector<int> wrong;
    for (std::size_t slot = 0; slot < rightBySlot.size(); ++slot)
        if (!rightBySlot[slot]) wrong.push_back(static_cast<int>(slot) + 1);
    // Three wrong options and a count of 2 give 2; a single wrong option gives 0. The inner max
    // keeps the upper bound from falling to -1 when nothing is wrong, which std::clamp does not
    // allow.
    const int taken = std::clamp(count, 0, std::max(static_cast<int>(wrong.size()) - 1, 0));
    // A partial shuffle: the first `taken` places get their slots at random.
    for (int i = 0; i < taken; ++i) {
        const int pick = random.Range(i, static_cast<int>(wrong.size()));
        std::swap(wrong[static_cast<std::size_t>(i)], wrong[static_cast<std::size_t>(pick)]);
    }
    wrong.resize(static_cast<std::size_t>(taken));
    std::sort(wrong.begin(), wrong.end());
    return wrong;
}

std::string FirstLetterOf(std::string_view answer) {
    const std::u32string characters = DecodeUtf8(answer);
    // Marks count only after a first character, so "e" followed by a combining acute is returned
    // whole.
    std::size_t end = characters.empty() ? 0 : 1;
    while (end < characters.size() && IsCombiningMark(characters[end])) ++end;
    return EncodeUtf8(std::u32string_view(characters).substr(0, end));
}

}  // namespace residue
