#pragma once

// Which amino acids take part in quizzes of a pair, and how a tile shows it.

#include <optional>
#include <string_view>

namespace residue {

// A toggle's name carries the amino acid's three-letter code at characters 4
// to 6 ("m3_AlaToggle" -> "Ala"). A name too short to hold one has no code.
std::optional<std::string_view> ToggleCodeFromName(std::string_view toggleName);

}  // namespace residue
