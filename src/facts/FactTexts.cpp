/*
 * Turns one amino acid's facts into words of a given language. The name functions pick a field of
 * LanguageTexts by an enum value, Labelled joins a label to its value, and PropertyLinesOf
 * combines both into the five strings of PropertyLines. Nothing is kept between calls: the texts
 * and the language name come in as arguments and have to belong to the same language. The strings
 * are left unshaped, so a caller that draws them has to shape them itself.
 */
#include "facts/FactTexts.h"

#include <array>

#include "i18n/SourceTexts.h"

namespace residue {

namespace {

constexpr std::string_view kListSeparator = " \u00B7 ";  // a middle dot between spaces

// Pairs a group with a pointer to member rather than a string, so one table serves every language:
// the field is read from whichever LanguageTexts is passed in.
struct GroupText {
    ChemicalGroup group;
    std::string_view LanguageTexts::*text;
};
constexpr std::array kGroupTexts{
    GroupText{kAliphatic, &LanguageTexts::aliphatic},   GroupText{kAromatic, &LanguageTexts::aromatic},
    GroupText{kSulfurContaining, &LanguageTexts::sulfurContaining}, GroupText{kHydroxyl, &LanguageTexts::hydroxyl},
    GroupText{kAmide, &LanguageTexts::amide},           GroupText{kBranchedChain, &LanguageTexts::branchedChain},
    GroupText{kImino, &LanguageTexts::imino},           GroupText{kSmallest, &LanguageTexts::smallest},
    GroupText{kLargest, &LanguageTexts::largest},
};
// Stops the build when a group is added to kChemicalGroups without a row above. It compares
// counts, not which groups the rows name.
static_assert(kGroupTexts.size() == kChemicalGroups.size());

bool UsesFullWidthColon(std::string_view languageName) {
    return languageName == "ChineseSimplified" || languageName == "ChineseTraditional" || languageName == "Japanese";
}

// Languages whose lines may break between any two characters, not only at spaces.
bool BreaksBetweenAnyCharacters(std::string_view languageName) {
    return UsesFullWidthColon(languageName) || languageName == "Korean";
}

// One item of a " · " list kept on one line, so that a list too long for its
// line wraps only at its separators and never parts a label from its value:
// its spaces do not break (U+00A0), nor, where lines break anywhere, its
// characters (U+2060 WORD JOINER between them, drawn as nothing).
std::string KeptTogether(std::string_view item, std::string_view languageName) {
    const bool joinCharacters = BreaksBetweenAnyCharacters(languageName);
    std::string kept;
    // Walks the UTF-8 bytes, not the characters. A space is one byte that never occurs inside a
    // longer sequence, so it can be compared directly.
    for (std::size_t i = 0; i < item.size(); ++i) {
        const auto byte = static_cast<unsigned char>(item[i]);
        if (byte == ' ') {
            kept += "\u00A0";
            continue;
        }
        // A byte of the form 10xxxxxx continues a character: 0xE8 & 0xC0 is 0xC0 and starts one,
        // while 0x84 & 0xC0 is 0x80 and does not. Putting a joiner before a continuing byte would
        // break the sequence in two.
        const bool startsCharacter = (byte & 0xC0u) != 0x80u;
        // With i > 0 no joiner leads the item. "A B" in Korean becomes A, no-break space, joiner,
        // B.
        if (joinCharacters && i > 0 && startsCharacter) kept += "\u2060";
        kept += item[i];
    }
    return kept;
}

}  // namespace

std::string_view GroupName(ChemicalGroup group, const LanguageTexts& texts) {
    for (const GroupText& entry : kGroupTexts)
        if (entry.group == group) return texts.*entry.text;
    // Reached for a value that has no row of its own, such as two groups combined in one mask.
    return {};
}

std::string_view ChargeName(Charge charge, const LanguageTexts& texts) {
    switch (charge) {
        case Charge::None: return texts.chargeNone;
        case Charge::Positive: return texts.chargePositive;
        case Charge::Negative: return texts.chargeNegative;
        case Charge::MostlyNonePartlyPositive: return texts.chargePartlyPositive;
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new one. This return serves values outside the enumeration, here and in the two
    // functions below.
    return {};
}

std::string_view ReadingName(PropensityReading reading, const LanguageTexts& texts) {
    switch (reading) {
        case PropensityReading::Favours: return texts.favours;
        case PropensityReading::Neutral: return texts.neutral;
        case PropensityReading::Breaks: return texts.breaks;
    }
    return {};
}

std::string_view StructureName(SecondaryStructure structure, const LanguageTexts& texts) {
    switch (structure) {
        case SecondaryStructure::Helix: return texts.helix;
        case SecondaryStructure::Sheet: return texts.sheet;
        case SecondaryStructure::Turn: return texts.turn;
    }
    return {};
}

std::string Labelled(std::string_view label, std::string_view value, std::string_view languageName) {
    std::string line(label);
    // The full-width colon brings its own spacing, so no space follows it.
    line += UsesFullWidthColon(languageName) ? "\uFF1A" : ": ";
    line += value;
    return line;
}

// Empty lines are dropped, so a position in the result does not identify a property: with groups
// present, hydropathy is at index 3, but at 2 when there is no pKa.
std::vector<std::string> PropertyLines::Lines() const {
    std::vector<std::string> lines;
    for (const std::string* line : {&groups, &charge, &pka, &hydropathy, &structures})
        if (!line->empty()) lines.push_back(*line);
    return lines;
}

PropertyLines PropertyLinesOf(const AminoAcidFacts& facts, const LanguageTexts& texts, std::string_view languageName) {
    PropertyLines lines;
    for (ChemicalGroup group : kChemicalGroups) {
        // The groups are bits of one mask, so an amino acid can have several. They are listed in
        // the order of kChemicalGroups, and with no bit set the line stays empty.
        if ((facts.groups & group) == 0) continue;
        if (!lines.groups.empty()) lines.groups += kListSeparator;
        lines.groups += KeptTogether(GroupName(group, texts), languageName);
    }
    lines.charge = Labelled(texts.chargeAtPh, ChargeName(facts.chargeAtPh74, texts), languageName);
    // Numbers are stored as scaled integers, and the second argument is the count of decimals:
    // 1007 hundredths with 2 reads 10.07, and -13 tenths with 1 reads −1.3.
    if (IsIonisable(facts))
        lines.pka = Labelled(texts.sideChainPka, DecimalText(facts.sideChainPkaHundredths, 2, languageName), languageName);
    lines.hydropathy = Labelled(texts.hydropathy, DecimalText(facts.hydropathyTenths, 1, languageName), languageName);
    for (SecondaryStructure structure : {SecondaryStructure::Helix, SecondaryStructure::Sheet, SecondaryStructure::Turn}) {
        if (!lines.structures.empty()) lines.structures += kListSeparator;
        // The label and the reading are joined before KeptTogether sees them, so the space after
        // the colon becomes unbreakable too.
        lines.structures += KeptTogether(Labelled(StructureName(structure, texts),
                                                  ReadingName(ReadingOf(PropensityOf(facts, structure)), texts),
                                                  languageName),
                                         languageName);
    }
    return lines;
}

}  // namespace residue
