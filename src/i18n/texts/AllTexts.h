/*
 * Declares the constant text tables whose addresses kLanguageTable stores, so that table can be
 * constexpr without seeing the texts. The fields are string views, so the characters behind them
 * must outlive every read.
 */
#pragma once

// The text tables of the 22 languages, one source file per language.

#include "i18n/LanguageFields.h"

namespace residue {

// A const at namespace scope has internal linkage by default; without extern, the linker could not
// match these names to definitions in other source files.
extern const LanguageTexts kEnglishTexts;
extern const LanguageTexts kSpanishTexts;
extern const LanguageTexts kFrenchTexts;
extern const LanguageTexts kGermanTexts;
extern const LanguageTexts kIndonesianTexts;
extern const LanguageTexts kChineseSimplifiedTexts;
extern const LanguageTexts kChineseTraditionalTexts;
extern const LanguageTexts kJapaneseTexts;
extern const LanguageTexts kKoreanTexts;
extern const LanguageTexts kItalianTexts;
extern const LanguageTexts kPortugueseTexts;
extern const LanguageTexts kRussianTexts;
extern const LanguageTexts kNorwegianTexts;
extern const LanguageTexts kDutchTexts;
extern const LanguageTexts kSwedishTexts;
extern const LanguageTexts kArabicTexts;
extern const LanguageTexts kTurkishTexts;
extern const LanguageTexts kDanishTexts;
extern const LanguageTexts kFinnishTexts;
extern const LanguageTexts kGreekTexts;
extern const LanguageTexts kHungarianTexts;
extern const LanguageTexts kPolishTexts;

}  // namespace residue
