#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/AminoAcidTable.h"

namespace residue::structures {

// One standard L-amino acid as it is drawn. Every SMILES starts with the amine
// nitrogen and the alpha carbon, and names the side chain before the carboxyl
// group, so that bonds from a stereocentre begin at that centre (wedges are
// anchored at a bond's first atom).
struct StructureEntry {
    std::string_view code;     // three-letter code, also the picture's file name
    std::string_view smiles;   // neutral form with stereo marks
    std::string_view formula;  // Hill formula, guards against a mistyped side chain
    char alphaLabel;           // CIP label of the alpha carbon; 0 for glycine
    char betaLabel;            // CIP label of the beta carbon where it is a stereocentre, else 0
};

namespace detail {

struct Drawing {
    std::string_view smiles;
    std::string_view formula;
    char alphaLabel;
    char betaLabel;
};

// In the app's catalogue order, which gives each drawing its code.
inline constexpr std::array<Drawing, residue::kAminoAcidCount> kDrawings{{
    {"N[C@@H](C)C(=O)O", "C3H7NO2", 'S', 0},  // alanine
    {"N[C@@H](CCCNC(=N)N)C(=O)O", "C6H14N4O2", 'S', 0},  // arginine
    {"N[C@@H](CC(=O)N)C(=O)O", "C4H8N2O3", 'S', 0},  // asparagine
    {"N[C@@H](CC(=O)O)C(=O)O", "C4H7NO4", 'S', 0},  // aspartic acid
    {"N[C@@H](CS)C(=O)O", "C3H7NO2S", 'R', 0},  // cysteine
    {"N[C@@H](CCC(=O)O)C(=O)O", "C5H9NO4", 'S', 0},  // glutamic acid
    {"N[C@@H](CCC(=O)N)C(=O)O", "C5H10N2O3", 'S', 0},  // glutamine
    {"NCC(=O)O", "C2H5NO2", 0, 0},  // glycine
    {"N[C@@H](Cc1c[nH]cn1)C(=O)O", "C6H9N3O2", 'S', 0},  // histidine
    {"N[C@@H]([C@@H](C)CC)C(=O)O", "C6H13NO2", 'S', 'S'},  // isoleucine
    {"N[C@@H](CC(C)C)C(=O)O", "C6H13NO2", 'S', 0},  // leucine
    {"N[C@@H](CCCCN)C(=O)O", "C6H14N2O2", 'S', 0},  // lysine
    {"N[C@@H](CCSC)C(=O)O", "C5H11NO2S", 'S', 0},  // methionine
    {"N[C@@H](Cc1ccccc1)C(=O)O", "C9H11NO2", 'S', 0},  // phenylalanine
    {"N1[C@@H](CCC1)C(=O)O", "C5H9NO2", 'S', 0},  // proline
    {"N[C@@H](CO)C(=O)O", "C3H7NO3", 'S', 0},  // serine
    {"N[C@@H]([C@@H](C)O)C(=O)O", "C4H9NO3", 'S', 'R'},  // threonine
    {"N[C@@H](Cc1c[nH]c2ccccc12)C(=O)O", "C11H12N2O2", 'S', 0},  // tryptophan
    {"N[C@@H](Cc1ccc(O)cc1)C(=O)O", "C9H11NO3", 'S', 0},  // tyrosine
    {"N[C@@H](C(C)C)C(=O)O", "C5H11NO2", 'S', 0},  // valine
}};

constexpr std::array<StructureEntry, residue::kAminoAcidCount> WithCatalogueCodes() {
    std::array<StructureEntry, residue::kAminoAcidCount> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Drawing& drawing = kDrawings[i];
        entries[i] = {residue::kAminoAcidTable[i].threeLetter, drawing.smiles, drawing.formula, drawing.alphaLabel,
                      drawing.betaLabel};
    }
    return entries;
}

}  // namespace detail

inline constexpr std::array<StructureEntry, residue::kAminoAcidCount> kAminoAcidStructures =
    detail::WithCatalogueCodes();

}  // namespace residue::structures
