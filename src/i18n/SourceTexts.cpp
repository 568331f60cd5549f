#include "i18n/SourceTexts.h"

#include <array>
#include <cstdlib>

#include "core/AminoAcidTable.h"
#include "i18n/LanguageTable.h"
#include "i18n/LocalDigits.h"
#include "i18n/ReadingDirection.h"

namespace residue {

namespace {

// The languages that write a decimal point; the others of the table write a
// decimal comma, and Arabic its own decimal separator.
constexpr std::array<std::string_view, 5> kDecimalPointLanguages{"English", "ChineseSimplified", "ChineseTraditional",
                                                                 "Japanese", "Korean"};
constexpr std::string_view kArabicDecimalSeparator = "\u066B";
constexpr std::string_view kMinusSign = "\u2212";

std::string_view DecimalSeparatorOf(std::string_view languageName) {
    if (languageName == "Arabic") return kArabicDecimalSeparator;
    for (std::string_view name : kDecimalPointLanguages)
        if (name == languageName) return ".";
    return ",";
}

using T = LanguageTexts;
constexpr std::array<std::string_view T::*, kAminoAcidCount> kNameFields{
    &T::alanine,    &T::arginine, &T::asparagine, &T::asparticAcid,  &T::cysteine, &T::glutamicAcid, &T::glutamine,
    &T::glycine,    &T::histidine, &T::isoleucine, &T::leucine,      &T::lysine,   &T::methionine,   &T::phenylalanine,
    &T::proline,    &T::serine,   &T::threonine,  &T::tryptophan,    &T::tyrosine, &T::valine};

}  // namespace

std::string_view SourceAminoAcidName(const LanguageTexts& texts, std::size_t catalogueIndex) {
    return catalogueIndex < kNameFields.size() ? texts.*kNameFields[catalogueIndex] : std::string_view();
}

const LanguageTexts& SourceTextsOf(std::string_view languageName) {
    for (const LanguageTableEntry& entry : kLanguageTable)
        if (entry.languageName == languageName) return *entry.texts;
    return *kLanguageTable[0].texts;
}

std::string DisplayLine(std::string_view line, std::string_view languageName, const ArabicShaper& shaper) {
    if (!IsRightToLeft(languageName)) return std::string(line);
    // Digits too: a line of only a number gets no Arabic digits from the shaper.
    return shaper.Shape(EasternArabicDigits(line), ShapeOptions{.dropVowelMarks = true, .easternArabicDigits = true});
}

std::string DecimalText(int scaled, int places, std::string_view languageName) {
    int divisor = 1;
    for (int i = 0; i < places; ++i) divisor *= 10;
    const int magnitude = std::abs(scaled);
    std::string fraction = std::to_string(magnitude % divisor);
    while (static_cast<int>(fraction.size()) < places) fraction.insert(fraction.begin(), '0');
    std::string text = scaled < 0 ? std::string(kMinusSign) : std::string();
    text += std::to_string(magnitude / divisor);
    if (places > 0) {
        text += DecimalSeparatorOf(languageName);
        text += fraction;
    }
    return text;
}

}  // namespace residue
