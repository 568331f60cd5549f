#pragma once

// What there is to know about each amino acid beyond its codes and class:
// its chemical groups, its side chain's charge at pH 7.4 and pKa, how
// hydrophobic it is and how much it favours helices, sheets and turns. One
// row per amino acid, in catalogue order, beside the catalogue table (which
// with its stored keys stays as it is). Standard headers only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/AminoAcidTable.h"

namespace residue {

// The chemical groups a side chain can belong to, as bits.
enum ChemicalGroup : std::uint16_t {
    kAliphatic = 1u << 0,         // an open hydrocarbon chain
    kAromatic = 1u << 1,          // an aromatic ring
    kSulfurContaining = 1u << 2,
    kHydroxyl = 1u << 3,
    kAmide = 1u << 4,
    kBranchedChain = 1u << 5,     // branched at the side chain's first or second carbon
    kImino = 1u << 6,             // a ring closed onto the backbone nitrogen
    kSmallest = 1u << 7,
    kLargest = 1u << 8,
};
inline constexpr std::array<ChemicalGroup, 9> kChemicalGroups{
    kAliphatic, kAromatic, kSulfurContaining, kHydroxyl, kAmide, kBranchedChain, kImino, kSmallest, kLargest};

// The side chain's charge at pH 7.4, as textbooks put it.
enum class Charge : std::uint8_t {
    None,
    Positive,
    Negative,
    MostlyNonePartlyPositive,  // histidine: its pKa lies close below 7.4
};

// How a secondary-structure propensity reads.
enum class PropensityReading : std::uint8_t { Favours, Neutral, Breaks };

// The secondary structures a propensity is given for.
enum class SecondaryStructure : std::uint8_t { Helix, Sheet, Turn };

struct AminoAcidFacts {
    std::string_view threeLetter;  // the catalogue row it belongs to
    // Groups every textbook agrees on, and groups only some count it in
    // (histidine's ring as aromatic; glycine, proline and methionine as
    // aliphatic): a question never asks about those.
    std::uint16_t groups;
    std::uint16_t sometimesGroups;
    Charge chargeAtPh74;
    // The side chain's pKa in hundredths; 0 for the thirteen whose side chain
    // does not ionise. Source: the pKR column of the table of properties of
    // the common amino acids in Lehninger's Principles of Biochemistry.
    std::int16_t sideChainPkaHundredths;
    // Kyte–Doolittle hydropathy index in tenths (their 1982 hydropathy scale).
    std::int16_t hydropathyTenths;
    // Chou–Fasman conformational parameters P(α), P(β) and P(turn) in
    // hundredths (their 1978 table of helix, sheet and turn propensities).
    std::int16_t helixHundredths;
    std::int16_t sheetHundredths;
    std::int16_t turnHundredths;
};

inline constexpr std::array<AminoAcidFacts, kAminoAcidCount> kAminoAcidFacts{{
    // three  groups                                  sometimes   charge                              pKa    KD    Pα   Pβ   Pturn
    {"Ala", kAliphatic,                               0,          Charge::None,                       0,     18,   142, 83,  66},
    {"Arg", 0,                                        0,          Charge::Positive,                   1248,  -45,  98,  93,  95},
    {"Asn", kAmide,                                   0,          Charge::None,                       0,     -35,  67,  89,  156},
    {"Asp", 0,                                        0,          Charge::Negative,                   365,   -35,  101, 54,  146},
    {"Cys", kSulfurContaining,                        0,          Charge::None,                       818,   25,   70,  119, 119},
    {"Glu", 0,                                        0,          Charge::Negative,                   425,   -35,  151, 37,  74},
    {"Gln", kAmide,                                   0,          Charge::None,                       0,     -35,  111, 110, 98},
    {"Gly", kSmallest,                                kAliphatic, Charge::None,                       0,     -4,   57,  75,  156},
    {"His", 0,                                        kAromatic,  Charge::MostlyNonePartlyPositive,   600,   -32,  100, 87,  95},
    {"Ile", kAliphatic | kBranchedChain,              0,          Charge::None,                       0,     45,   108, 160, 47},
    {"Leu", kAliphatic | kBranchedChain,              0,          Charge::None,                       0,     38,   121, 130, 59},
    {"Lys", 0,                                        0,          Charge::Positive,                   1053,  -39,  114, 74,  101},
    {"Met", kSulfurContaining,                        kAliphatic, Charge::None,                       0,     19,   145, 105, 60},
    {"Phe", kAromatic,                                0,          Charge::None,                       0,     28,   113, 138, 60},
    {"Pro", kImino,                                   kAliphatic, Charge::None,                       0,     -16,  57,  55,  152},
    {"Ser", kHydroxyl,                                0,          Charge::None,                       0,     -8,   77,  75,  143},
    {"Thr", kHydroxyl,                                0,          Charge::None,                       0,     -7,   83,  119, 96},
    {"Trp", kAromatic | kLargest,                     0,          Charge::None,                       0,     -9,   108, 137, 96},
    {"Tyr", kAromatic | kHydroxyl,                    0,          Charge::None,                       1007,  -13,  69,  147, 114},
    {"Val", kAliphatic | kBranchedChain,              0,          Charge::None,                       0,     42,   106, 170, 50},
}};

// The row of each catalogue entry is the row of the same place.
constexpr bool FactsFollowTheCatalogue() {
    for (std::size_t i = 0; i < kAminoAcidCount; ++i)
        if (kAminoAcidFacts[i].threeLetter != kAminoAcidTable[i].threeLetter) return false;
    return true;
}
static_assert(FactsFollowTheCatalogue());

// A group is either certain or debated for one amino acid, never both.
constexpr bool NoGroupIsBothCertainAndDebated() {
    for (const AminoAcidFacts& facts : kAminoAcidFacts)
        if ((facts.groups & facts.sometimesGroups) != 0) return false;
    return true;
}
static_assert(NoGroupIsBothCertainAndDebated());

// The propensity of one structure, in hundredths.
constexpr std::int16_t PropensityOf(const AminoAcidFacts& facts, SecondaryStructure structure) {
    switch (structure) {
        case SecondaryStructure::Helix: return facts.helixHundredths;
        case SecondaryStructure::Sheet: return facts.sheetHundredths;
        case SecondaryStructure::Turn: return facts.turnHundredths;
    }
    return 0;
}

// The reading of a propensity: 1.05 and above favours the structure, below
// 0.70 breaks it, in between is neutral. These bounds give the formers,
// indifferent residues and breakers that the method's own classification
// names for helices (breakers: asparagine, tyrosine, proline, glycine).
inline constexpr std::int16_t kFavoursFromHundredths = 105;
inline constexpr std::int16_t kBreaksBelowHundredths = 70;
constexpr PropensityReading ReadingOf(std::int16_t hundredths) {
    if (hundredths >= kFavoursFromHundredths) return PropensityReading::Favours;
    if (hundredths < kBreaksBelowHundredths) return PropensityReading::Breaks;
    return PropensityReading::Neutral;
}

constexpr bool IsIonisable(const AminoAcidFacts& facts) { return facts.sideChainPkaHundredths != 0; }

}  // namespace residue
