#pragma once

// The twenty standard amino acids as fixed data, in catalogue order. This is
// the one place the codes are written: the catalogue, the scene contract and
// the structure-drawing tool all read them from here. Standard headers only,
// so that the tools can include it too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace residue {

inline constexpr std::size_t kAminoAcidCount = 20;

// One row of the catalogue table.
struct AminoAcidRow {
    std::string_view name;
    std::string_view threeLetter;
    std::string_view oneLetter;
    std::int32_t essentiality;
    std::string_view sideChainClass;
    std::int32_t isoelectricHundredths;
    std::array<std::string_view, 6> codons;  // stored order; unused slots empty
    std::array<std::string_view, 2> similarNames;  // three-letter codes
};

inline constexpr std::array<AminoAcidRow, kAminoAcidCount> kAminoAcidTable{{
    {"Alanine", "Ala", "A", 0, "nonpolar", 601, {"GCU", "GCC", "GCA", "GCG"}, {"Arg", "Asp"}},
    {"Arginine", "Arg", "R", 2, "basic polar", 1076, {"CGU", "CGC", "CGA", "CGG", "AGA", "AGG"}, {"Ala", "Asn"}},
    {"Asparagine", "Asn", "N", 0, "polar", 541, {"AAU", "AAC"}, {"Ala", "Arg"}},
    {"Aspartic acid", "Asp", "D", 0, "acidic polar", 285, {"GAU", "GAC"}, {"Ala", "His"}},
    {"Cysteine", "Cys", "C", 0, "polar", 505, {"UGU", "UGC"}, {"Tyr", "Thr"}},
    {"Glutamic acid", "Glu", "E", 0, "acidic polar", 315, {"GAG", "GAA"}, {"Gln", "Gly"}},
    {"Glutamine", "Gln", "Q", 2, "polar", 565, {"CAA", "CAG"}, {"Glu", "Gly"}},
    {"Glycine", "Gly", "G", 2, "nonpolar", 606, {"GGU", "GGC", "GGA", "GGG"}, {"Gln", "Glu"}},
    {"Histidine", "His", "H", 1, "basic polar", 760, {"CAU", "CAC"}, {"Asp", "Thr"}},
    {"Isoleucine", "Ile", "I", 1, "nonpolar", 605, {"AUU", "AUC", "AUA"}, {"Leu", "Lys"}},
    {"Leucine", "Leu", "L", 1, "nonpolar", 601, {"UUA", "UUG", "CUU", "CUC", "CUA", "CUG"}, {"Ile", "Lys"}},
    {"Lysine", "Lys", "K", 1, "basic polar", 960, {"AAA", "AAG"}, {"Leu", "Ile"}},
    {"Methionine", "Met", "M", 1, "nonpolar", 574, {"AUG"}, {"Cys", "Thr"}},
    {"Phenylalanine", "Phe", "F", 1, "nonpolar", 549, {"UUU", "UUC"}, {"Tyr", "Pro"}},
    {"Proline", "Pro", "P", 2, "nonpolar", 630, {"CCU", "CCC", "CCA", "CCG"}, {"Arg", "Leu"}},
    {"Serine", "Ser", "S", 2, "polar", 568, {"UCU", "UCC", "UCA", "UCG", "AGU", "AGC"}, {"Glu", "Arg"}},
    {"Threonine", "Thr", "T", 1, "polar", 560, {"ACU", "ACC", "ACA", "ACG"}, {"Trp", "Tyr"}},
    {"Tryptophan", "Trp", "W", 1, "nonpolar", 589, {"UGG"}, {"Phe", "Thr"}},
    {"Tyrosine", "Tyr", "Y", 2, "polar", 564, {"UAU", "UAC"}, {"Trp", "Thr"}},
    {"Valine", "Val", "V", 1, "nonpolar", 600, {"GUU", "GUC", "GUA", "GUG"}, {"Trp", "Leu"}},
}};

// The catalogue index (0-based) of a three-letter code; 0 (alanine) for a
// code outside the table, as the catalogue's own look-up falls back.
constexpr std::size_t CatalogueIndexOf(std::string_view threeLetter) {
    for (std::size_t i = 0; i < kAminoAcidCount; ++i)
        if (kAminoAcidTable[i].threeLetter == threeLetter) return i;
    return 0;
}

}  // namespace residue
