#pragma once

// The fact table in words: an amino acid's properties as the study deck's
// cards and the information panel show them, in the current language, each
// line in logical order (DisplayLine shapes it for Arabic).

#include <string>
#include <string_view>
#include <vector>

#include "facts/AminoAcidFacts.h"
#include "i18n/LanguageFields.h"

namespace residue {

std::string_view GroupName(ChemicalGroup group, const LanguageTexts& texts);
std::string_view ChargeName(Charge charge, const LanguageTexts& texts);
std::string_view ReadingName(PropensityReading reading, const LanguageTexts& texts);
std::string_view StructureName(SecondaryStructure structure, const LanguageTexts& texts);

struct PropertyLines {
    // The two lists keep each item on one line (they wrap at " · " only).
    std::string groups;      // "Aromatic · Hydroxyl"; empty for none
    std::string charge;      // "Charge at pH 7.4: none"
    std::string pka;         // "Side-chain pKa: 10.07", empty when the side chain does not ionise
    std::string hydropathy;  // "Hydropathy: −1.3"
    std::string structures;  // "Helix: breaks · Sheet: favours · Turn: favours"

    // The lines that are not empty, in this order.
    std::vector<std::string> Lines() const;
};

PropertyLines PropertyLinesOf(const AminoAcidFacts& facts, const LanguageTexts& texts, std::string_view languageName);

// "Label: value" as the language writes it (a full-width colon in Chinese and Japanese).
std::string Labelled(std::string_view label, std::string_view value, std::string_view languageName);

}  // namespace residue
