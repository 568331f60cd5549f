/*
 * Turns the constant table into linked records and makes display texts from their codons. Build
 * works in passes in which row i always fills record i. For a shuffled codon text, the caller gets
 * a line count from CodonLinesFor and hands it to CreateCodonString, which orders the codons by
 * seed and leaves the breaks to LayoutCodonLines. Choosing and laying out share the test
 * IsBalancedCodonLineCount, so a count chosen for the same number of codons is laid out as chosen.
 */
#include "core/AminoAcidCatalogue.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/SeededGenerator.h"

namespace residue {

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";
// Between two codons of a line: a comma and a space no line may break at.
constexpr std::string_view kCodonSeparator = ",\u00A0";

// Shares of the font size, of the bold capitals A, C, G and U (about 0.69 em
// each), of ", " and of "," and of a line, for weighing one line count against another.
constexpr float kCapitalEm = 0.70f;
constexpr float kSeparatorEm = 0.52f;
constexpr float kCommaEm = 0.26f;
constexpr float kLineEm = 1.36f;

// Index of a three-letter code in the table; the table's own codes only.
std::size_t TableIndex(std::string_view threeLetter) {
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        if (kAminoAcidTable[i].threeLetter == threeLetter) return i;
    }
    // A misspelt code in a row's similarNames would end here and link that record to alanine
    // without any failure.
    return 0;
}

}  // namespace

const std::array<AminoAcidRow, kAminoAcidCount>& AminoAcidTable() { return kAminoAcidTable; }

void AminoAcidCatalogue::Build(const Scene& scene) {
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        const AminoAcidRow& row = kAminoAcidTable[i];
        const std::string code(row.threeLetter);
        // Assigning replaces the whole record, so this pass must come before those that fill
        // similarNames, codons and isoelectricPoint. For "Ala" the scene names are "imgAla",
        // "m3_Ala" and "m4_Ala".
        records_[i] = AminoAcid(std::string(row.name), code, std::string(row.oneLetter), row.essentiality,
                                std::string(row.sideChainClass), scene.FindSprite("img" + code),
                                scene.Find("m3_" + code), scene.Find("m4_" + code), true);
    }
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        // These pointers lead into records_ itself: alanine's "Arg" and "Asp" become the addresses
        // of records 1 and 3.
        records_[i].similarNames = {&records_[TableIndex(kAminoAcidTable[i].similarNames[0])],
                                    &records_[TableIndex(kAminoAcidTable[i].similarNames[1])]};
    }
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        std::vector<std::string> codons;
        for (std::string_view codon : kAminoAcidTable[i].codons) {
            // Dropping the unused slots makes codons.size() the true count, which the heading and
            // the line layout depend on: methionine keeps 1 of 6.
            if (!codon.empty()) codons.emplace_back(codon);
        }
        records_[i].codons = std::move(codons);
    }
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        records_[i].isoelectricPoint = IsoelectricPoint{kAminoAcidTable[i].isoelectricHundredths};
    }
}

// The first test also keeps zero from reaching the division. perLine is rounded down, so it is the
// shortest line's length: six codons may take 1, 2, 3 or 6 lines, but not 4, where 6 / 4 gives 1.
bool IsBalancedCodonLineCount(std::size_t count, int lines) {
    if (lines < 1 || static_cast<std::size_t>(lines) > std::max<std::size_t>(count, 1)) return false;
    const std::size_t perLine = count / static_cast<std::size_t>(lines);
    return lines == 1 || static_cast<std::size_t>(lines) == count || perLine >= 2;
}

std::string LayoutCodonLines(std::span<const std::string> c, int lines) {
    if (!IsBalancedCodonLineCount(c.size(), lines)) lines = 1;
    const std::size_t lineCount = static_cast<std::size_t>(lines);
    std::string text;
    std::size_t next = 0;
    for (std::size_t line = 0; line < lineCount; ++line) {
        // The first (count mod lines) lines take one codon more.
        const std::size_t take = c.size() / lineCount + (line < c.size() % lineCount ? 1 : 0);
        for (std::size_t k = 0; k < take; ++k, ++next) {
            if (k > 0) text += kCodonSeparator;
            text += c[next];
        }
        if (line + 1 < lineCount) text += ",\n";
    }
    return text;
}

int CodonLinesFor(std::size_t count, Vec2 box, float largestSize) {
    int best = 1;
    float bestSize = -1.0f;
    for (int lines = 1; static_cast<std::size_t>(lines) <= std::max<std::size_t>(count, 1); ++lines) {
        if (!IsBalancedCodonLineCount(count, lines)) continue;
        // Rounded up, since the longest line limits the width: five codons in two lines count as
        // 3.
        const auto perLine = static_cast<float>((count + static_cast<std::size_t>(lines) - 1) / static_cast<std::size_t>(lines));
        // A line: its codons, the separators between them and a comma at its end.
        const float lineEm = perLine * 3.0f * kCapitalEm + (perLine - 1.0f) * kSeparatorEm + (lines > 1 ? kCommaEm : 0.0f);
        const float size = std::min({largestSize, box.x / lineEm, box.y / (static_cast<float>(lines) * kLineEm)});
        // A larger line count must gain more than half a unit to win. Four codons in a 300 by 100
        // box with a limit of 60 give about 30.1 on one line, 36.8 on two and 18.4 on four, so two
        // is returned.
        if (size > bestSize + 0.5f) {
            best = lines;
            bestSize = size;
        }
    }
    return best;
}

std::string CreateCodonString(const AminoAcid& aa, std::uint32_t seed, int lines) {
    SeededGenerator generator(seed);
    std::vector<std::pair<std::int32_t, std::string>> keyed;
    keyed.reserve(aa.codons.size());
    for (const std::string& codon : aa.codons) keyed.emplace_back(generator.NextNonNegative(), codon);
    // Only the drawn numbers are compared; comparing whole pairs would order ties by codon text
    // instead of stored order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> ordered;
    ordered.reserve(keyed.size());
    for (auto& entry : keyed) ordered.push_back(std::move(entry.second));
    return LayoutCodonLines(ordered, lines);
}

std::string MenuThreeCodonString(const AminoAcid& aa, std::string_view codonHeading,
                                 std::string_view codonsHeading) {
    // The heading is drawn in the thin variant of the bold font.
    std::string text = "<material=\"Thin\">";
    text += aa.codons.size() == 1 ? codonHeading : codonsHeading;
    text += ":</font>";
    text += kNoBreakSpace;
    text += kNoBreakSpace;
    for (std::size_t i = 0; i < aa.codons.size(); ++i) {
        if (i > 0) {
            text += kNoBreakSpace;
            text += kNoBreakSpace;
        }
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
