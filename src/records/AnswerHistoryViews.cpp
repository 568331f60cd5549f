/*
 * Works out display orders and box contents from answer data without touching the scene; the
 * caller moves the tiles and paints the boxes.
 */
#include "records/AnswerHistoryViews.h"

#include <algorithm>

#include "core/AminoAcid.h"

namespace residue {

std::vector<AminoAcid*> TilesToFrontInOrder(std::span<AminoAcid* const> aminoAcids) {
    // The list starts reversed and the sort is stable, so equal tiles A, B come out as B, A;
    // moving B and then A to the front shows A, B. A share of -1 sorts first and so ends up last
    // in the grid.
    std::vector<AminoAcid*> sorted(aminoAcids.rbegin(), aminoAcids.rend());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AminoAcid* x, const AminoAcid* y) { return x->fractionCorrect < y->fractionCorrect; });
    return sorted;
}

std::vector<AminoAcid*> BoxesToEndInOrder(std::span<AminoAcid* const> aminoAcids) {
    std::vector<AminoAcid*> sorted(aminoAcids.begin(), aminoAcids.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const AminoAcid* x, const AminoAcid* y) {
        return x->mostRecentQuestionNum < y->mostRecentQuestionNum;
    });
    return sorted;
}

std::array<std::optional<bool>, kHistoryLength> HistoryBoxes(std::string_view history) {
    std::array<std::optional<bool>, kHistoryLength> boxes{};
    const std::vector<int> marks = HistoryMarks(history);
    for (std::size_t i = 0; i < boxes.size() && i < marks.size(); ++i) boxes[i] = marks[i] == 1;
    return boxes;
}

}  // namespace residue
