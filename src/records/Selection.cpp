/*
 * Cuts the amino acid's code out of a toggle's name by position alone, without checking the
 * characters.
 */
#include "records/Selection.h"

namespace residue {

std::optional<std::string_view> ToggleCodeFromName(std::string_view toggleName) {
    constexpr std::size_t kCodeStart = 3;
    constexpr std::size_t kCodeLength = 3;
    if (toggleName.size() < kCodeStart + kCodeLength) return std::nullopt;
    return toggleName.substr(kCodeStart, kCodeLength);
}

}  // namespace residue
