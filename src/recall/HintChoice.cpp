#include "recall/HintChoice.h"

#include <algorithm>
#include <array>

#include "recall/TextFolding.h"

namespace residue {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Marks that are drawn on the letter before them and mean nothing alone.
constexpr std::array kCombiningMarks{
    Range{0x0300, 0x036F}, Range{0x0483, 0x0489}, Range{0x0610, 0x061A}, Range{0x064B, 0x065F},
    Range{0x0670, 0x0670}, Range{0x06D6, 0x06DC}, Range{0x06DF, 0x06E4}, Range{0x06E7, 0x06E8},
    Range{0x06EA, 0x06ED}, Range{0x1AB0, 0x1AFF}, Range{0x1DC0, 0x1DFF}, Range{0x20D0, 0x20FF},
    Range{0x3099, 0x309A}, Range{0xFE20, 0xFE2F},
};

bool IsCombiningMark(char32_t c) {
    return std::any_of(kCombiningMarks.begin(), kCombiningMarks.end(),
                       [c](const Range& range) { return c >= range.first && c <= range.last; });
}

}  // namespace

std::vector<int> SlotsToTakeAway(std::span<const bool> rightBySlot, int count, RandomSource& random) {
    std::vector<int> wrong;
    for (std::size_t slot = 0; slot < rightBySlot.size(); ++slot)
        if (!rightBySlot[slot]) wrong.push_back(static_cast<int>(slot) + 1);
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
    std::size_t end = characters.empty() ? 0 : 1;
    while (end < characters.size() && IsCombiningMark(characters[end])) ++end;
    return EncodeUtf8(std::u32string_view(characters).substr(0, end));
}

}  // namespace residue
