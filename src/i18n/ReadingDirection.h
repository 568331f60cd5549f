#pragma once

// Which of the table's languages are read from right to left (the keyboard's
// focus walks each row of controls in that direction), and which write a
// heading that runs down the side of a chart in an upright column, one
// character under the other, rather than turned on its side.

#include <array>
#include <string_view>

namespace residue {

inline constexpr std::array<std::string_view, 1> kRightToLeftLanguages{"Arabic"};

constexpr bool IsRightToLeft(std::string_view languageName) {
    for (std::string_view name : kRightToLeftLanguages)
        if (name == languageName) return true;
    return false;
}

inline constexpr std::array<std::string_view, 3> kUprightColumnLanguages{"Japanese", "ChineseSimplified",
                                                                         "ChineseTraditional"};

constexpr bool WritesUprightColumns(std::string_view languageName) {
    for (std::string_view name : kUprightColumnLanguages)
        if (name == languageName) return true;
    return false;
}

}  // namespace residue
