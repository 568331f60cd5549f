/*
 * Turns the constant amino acid table into linked records and makes display texts and look-ups
 * from them. Build must run before the records are used, since until then they hold defaults and
 * null similarNames. The codon texts read only the record they are given; the shuffled one orders
 * the codons by seeded random keys and passes them to LayoutCodonLines.
 */
#include "core/AminoAcidCatalogue.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/SeededGenerator.h"

namespace residue {

namespace {

// Index of a three-letter code in the table; the table's own codes only.
std::size_t TableIndex(std::string_view threeLetter) {
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        if (kAminoAcidTable[i].threeLetter == threeLetter) return i;
    }
    // An unknown code resolves to the first row, so a misspelt similar name in the table would
    // link to that record without any error.
    return 0;
}

}  // namespace

const std::array<AminoAcidRow, kAminoAcidCount>& AminoAcidTable() { return kAminoAcidTable; }

void AminoAcidCatalogue::Build(const Scene& scene) {
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        const AminoAcidRow& row = kAminoAcidTable[i];
        const std::string code(row.threeLetter);
        records_[i] = AminoAcid(std::string(row.name), code, std::string(row.oneLetter), row.essentiality,
                                std::string(row.sideChainClass), scene.FindSprite("img" + code),
                                scene.Find("m3_" + code), scene.Find("m4_" + code), true);
    }
    // A separate pass, because the loop above assigns whole records and would reset links already
    // set to null.
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        records_[i].similarNames = {&records_[TableIndex(kAminoAcidTable[i].similarNames[0])],
                                    &records_[TableIndex(kAminoAcidTable[i].similarNames[1])]};
    }
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        std::vector<std::string> codons;
        for (std::string_view codon : kAminoAcidTable[i].codons) {
            // Rows have a fixed number of codon slots; empty ones are skipped so that
            // codons.size() is the real count, which the layout and heading depend on.
            if (!codon.empty()) codons.emplace_back(codon);
        }
        records_[i].codons = std::move(codons);
    }
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        records_[i].isoelectricPoint = IsoelectricPoint{kAminoAcidTable[i].isoelectricHundredths};
    }
}

std::string LayoutCodonLines(std::span<const std::string> c) {
    switch (c.size()) {
        case 1: return c[0];
        case 2: return c[0] + ",\n" + c[1] + " ";
        case 3: return c[0] + ", " + c[1] + ",\n" + c[2];
        case 4: return c[0] + ", " + c[1] + ",\n" + c[2] + ", " + c[3] + " ";
        case 5: return c[0] + ", " + c[1] + ",\n" + c[2] + ", " + c[3] + ",\n" + c[4] + " ";
        case 6: return c[0] + ", " + c[1] + ",\n" + c[2] + ", " + c[3] + ",\n" + c[4] + ", " + c[5] + " ";
        // No codons give an empty text; more than six are run together without separators.
        default: {
            std::string joined;
            for (const std::string& codon : c) joined += codon;
            return joined;
        }
    }
}

std::string CreateCodonString(const AminoAcid& aa, std::uint32_t seed) {
    SeededGenerator generator(seed);
    std::vector<std::pair<std::int32_t, std::string>> keyed;
    keyed.reserve(aa.codons.size());
    // One key is drawn per codon in stored order, which makes the result repeatable for a seed.
    // Keys 9, 2, 5 for A, B, C give B, C, A.
    for (const std::string& codon : aa.codons) keyed.emplace_back(generator.NextNonNegative(), codon);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> ordered;
    ordered.reserve(keyed.size());
    for (auto& entry : keyed) ordered.push_back(std::move(entry.second));
    return LayoutCodonLines(ordered);
}

std::string MenuThreeCodonString(const AminoAcid& aa, std::string_view codonHeading,
                                 std::string_view codonsHeading) {
    // The heading is drawn in the thin variant of the bold font.
    std::string text = "<material=\"Thin\">";
    // Only a count of exactly one takes the singular; an empty list gets the plural heading.
    text += aa.codons.size() == 1 ? codonHeading : codonsHeading;
    text += ":</font>  ";
    for (std::size_t i = 0; i < aa.codons.size(); ++i) {
        if (i > 0) text += "  ";
        text += aa.codons[i];
    }
    return text;
}

AminoAcid& ThreeLetterCodeToAminoAcid(std::span<AminoAcid* const> aminoAcids, std::string_view threeLetterCode) {
    for (AminoAcid* aa : aminoAcids) {
        if (aa->threeLetterAbr == threeLetterCode) return *aa;
    }
    // The list must hold at least one record, as front() on an empty span is undefined.
    return *aminoAcids.front();
}

}  // namespace residue
