#pragma once

// One-tap selections on screen 3: every amino acid, none, one side-chain
// class, or the few that the learner knows least for the pair. Each gives the
// whole selection of the pair, which is then stored as ordinary selection records.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace residue {

struct AminoAcid;

enum class QuickSelection { All, None, Nonpolar, Polar, Acidic, Basic, Weakest };

// The scene names each by its button's argument: "all", "none", "nonpolar",
// "polar", "acidic", "basic", "weakest". Any other argument names none.
std::optional<QuickSelection> QuickSelectionNamed(std::string_view argument);

// How many amino acids "weakest" picks.
inline constexpr std::size_t kWeakestCount = 5;

// Catalogue positions (0-based) of at most `count` amino acids below 100 %,
// those with the lowest share of right answers in their histories (given in
// catalogue order) first. A history without answers counts lowest of all;
// equal shares keep catalogue order; one with every answer right is never
// picked, so the list is empty when all are at 100 %.
std::vector<std::size_t> WeakestAminoAcids(std::span<const std::string> histories,
                                           std::size_t count = kWeakestCount);

// Whether each amino acid (catalogue order) takes part after the quick
// selection; `histories` (catalogue order) are read only by Weakest.
std::vector<bool> QuickSelectionPicks(QuickSelection selection, std::span<AminoAcid* const> aminoAcids,
                                      std::span<const std::string> histories);

}  // namespace residue
