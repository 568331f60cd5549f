#pragma once

// The records built from the amino acid table, and the texts and look-ups
// made from those records.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/AminoAcid.h"
#include "core/AminoAcidTable.h"

namespace residue {

// The table of AminoAcidTable.h.
const std::array<AminoAcidRow, kAminoAcidCount>& AminoAcidTable();

// The twenty records in catalogue order (catalogue number = index + 1). The
// records never move, so similarNames and the controller's references to them
// stay valid for the catalogue's lifetime.
class AminoAcidCatalogue {
public:
    AminoAcidCatalogue() = default;
    AminoAcidCatalogue(const AminoAcidCatalogue&) = delete;
    AminoAcidCatalogue& operator=(const AminoAcidCatalogue&) = delete;

    // Builds every record from the table: the constructor's fields first (the
    // picture "img" + code, the tiles "m3_" + code and "m4_" + code looked up in
    // the scene, selected), then similarNames, codons and isoelectric points.
    void Build(const Scene& scene);

    AminoAcid& operator[](std::size_t index) { return records_[index]; }
    const AminoAcid& operator[](std::size_t index) const { return records_[index]; }
    std::span<AminoAcid, kAminoAcidCount> records() { return records_; }
    std::span<const AminoAcid, kAminoAcidCount> records() const { return records_; }

private:
    std::array<AminoAcid, kAminoAcidCount> records_;
};

// The codons in the order given by one random draw per codon (ties keep their
// stored order), two per line: "c1, c2,\nc3, c4 ". Same seed, same text.
std::string CreateCodonString(const AminoAcid& aa, std::uint32_t seed);
// The line layout alone, for codons already in their final order.
std::string LayoutCodonLines(std::span<const std::string> codons);

// The information panel's codon line: a thin heading, then the codons in stored
// order separated by two spaces. The heading is codonHeading for a single codon.
std::string MenuThreeCodonString(const AminoAcid& aa, std::string_view codonHeading,
                                 std::string_view codonsHeading);

// The first record whose three-letter code matches exactly, else the first one.
// An empty list is a programming error.
AminoAcid& ThreeLetterCodeToAminoAcid(std::span<AminoAcid* const> aminoAcids, std::string_view threeLetterCode);

}  // namespace residue
