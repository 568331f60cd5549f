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
#include "platform/Math.h"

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
// stored order), in `lines` lines as LayoutCodonLines lays them out. Same
// seed, same text.
std::string CreateCodonString(const AminoAcid& aa, std::uint32_t seed, int lines);

// Codons in `lines` balanced lines: "c1, c2,\nc3, c4". The lines hold equally
// many codons, or the first ones one more, and a line of one codon comes only
// when every line holds one: a count that cannot be split so (three codons in
// two lines) stays on one line. Within a line the codons are joined by no-break
// spaces, so the renderer shrinks a line to fit rather than wrapping it.
std::string LayoutCodonLines(std::span<const std::string> codons, int lines);

// Whether `count` codons may stand in `lines` lines by the rule above.
bool IsBalancedCodonLineCount(std::size_t count, int lines);

// The number of lines in which `count` codons are drawn largest in a box of
// `box` layout units, at most `largestSize`; fewer lines when that ties. The
// size is estimated from the bold capitals' advance (the renderer then fits
// the chosen lines exactly), so the choice only weighs one shape against another.
int CodonLinesFor(std::size_t count, Vec2 box, float largestSize);

// The information panel's codon line: a thin heading, then the codons in stored
// order separated by two spaces, all joined by no-break spaces so that the line
// shrinks to fit rather than leaving a codon alone on a line of its own. The
// heading is codonHeading for a single codon.
std::string MenuThreeCodonString(const AminoAcid& aa, std::string_view codonHeading,
                                 std::string_view codonsHeading);

// The first record whose three-letter code matches exactly, else the first one.
// An empty list is a programming error.
AminoAcid& ThreeLetterCodeToAminoAcid(std::span<AminoAcid* const> aminoAcids, std::string_view threeLetterCode);

}  // namespace residue
