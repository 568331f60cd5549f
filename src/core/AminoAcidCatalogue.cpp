#include "core/AminoAcidCatalogue.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/SeededGenerator.h"

namespace residue {

namespace {

constexpr std::array<AminoAcidRow, kAminoAcidCount> kTable{{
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

// Index of a three-letter code in the table; the table's own codes only.
std::size_t TableIndex(std::string_view threeLetter) {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (kTable[i].threeLetter == threeLetter) return i;
    }
    return 0;
}

}  // namespace

const std::array<AminoAcidRow, kAminoAcidCount>& AminoAcidTable() { return kTable; }

void AminoAcidCatalogue::Build(const Scene& scene) {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        const AminoAcidRow& row = kTable[i];
        const std::string code(row.threeLetter);
        records_[i] = AminoAcid(std::string(row.name), code, std::string(row.oneLetter), row.essentiality,
                                std::string(row.sideChainClass), scene.FindSprite("img" + code),
                                scene.Find("m3_" + code), scene.Find("m4_" + code), true);
    }
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        records_[i].similarNames = {&records_[TableIndex(kTable[i].similarNames[0])],
                                    &records_[TableIndex(kTable[i].similarNames[1])]};
    }
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        std::vector<std::string> codons;
        for (std::string_view codon : kTable[i].codons) {
            if (!codon.empty()) codons.emplace_back(codon);
        }
        records_[i].codons = std::move(codons);
    }
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        records_[i].isoelectricPoint = IsoelectricPoint{kTable[i].isoelectricHundredths};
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
    return *aminoAcids.front();
}

}  // namespace residue
