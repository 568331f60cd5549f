#pragma once

// How the answer histories are shown, as plain code: the order of the
// selection screen's tiles by share of right answers, the order of the
// results screen's boxes by question, and the information panel's ten boxes.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "records/AnswerHistory.h"

namespace residue {

struct AminoAcid;

// The tiles in the order in which each is moved to the front of the grid:
// ascending by share, equal shares in reverse catalogue order, so that the
// grid then shows the best first and equal shares in catalogue order.
std::vector<AminoAcid*> TilesToFrontInOrder(std::span<AminoAcid* const> aminoAcids);

// The boxes in the order in which each is moved to the end of the results
// grid: by the question that asked it, so that the grid shows them as asked.
std::vector<AminoAcid*> BoxesToEndInOrder(std::span<AminoAcid* const> aminoAcids);

// The information panel's history boxes for a history: box 10 (the first)
// holds the newest mark, box 1 the tenth newest; true right, false wrong,
// nothing for a box without a mark.
std::array<std::optional<bool>, kHistoryLength> HistoryBoxes(std::string_view history);

}  // namespace residue
