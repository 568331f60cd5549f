#pragma once

// The 22 languages in their fixed order (also the order in which a language
// name is searched), each with its text table, its title picture and the
// language tag that tells the text renderer which glyph forms to use.

#include <array>
#include <string_view>

#include "i18n/texts/AllTexts.h"

namespace residue {

struct LanguageTableEntry {
    std::string_view languageName;
    const LanguageTexts* texts;
    std::string_view titlePicture;  // scene object on screen 1
    std::string_view textLanguage;  // BCP-47 tag for glyph forms and shaping
};

inline constexpr int kLanguageCount = 22;

inline constexpr std::array<LanguageTableEntry, kLanguageCount> kLanguageTable{{
    {"English", &kEnglishTexts, "m1_Title_English", "en"},
    {"Spanish", &kSpanishTexts, "m1_Title_Spanish", "es"},
    {"French", &kFrenchTexts, "m1_Title_French", "fr"},
    {"German", &kGermanTexts, "m1_Title_German", "de"},
    {"Indonesian", &kIndonesianTexts, "m1_Title_Indonesian", "id"},
    {"ChineseSimplified", &kChineseSimplifiedTexts, "m1_Title_English", "zh-cn"},
    {"ChineseTraditional", &kChineseTraditionalTexts, "m1_Title_English", "zh-tw"},
    {"Japanese", &kJapaneseTexts, "m1_Title_English", "ja"},
    {"Korean", &kKoreanTexts, "m1_Title_English", "ko"},
    {"Italian", &kItalianTexts, "m1_Title_Italian", "it"},
    {"Portuguese", &kPortugueseTexts, "m1_Title_Spanish", "pt"},
    {"Russian", &kRussianTexts, "m1_Title_English", "ru"},
    {"Norwegian", &kNorwegianTexts, "m1_Title_Norwegian", "nb"},
    {"Dutch", &kDutchTexts, "m1_Title_Dutch", "nl"},
    {"Swedish", &kSwedishTexts, "m1_Title_Swedish", "sv"},
    {"Arabic", &kArabicTexts, "m1_Title_English", "ar"},
    {"Turkish", &kTurkishTexts, "m1_Title_English", "tr"},
    {"Danish", &kDanishTexts, "m1_Title_English", "da"},
    {"Finnish", &kFinnishTexts, "m1_Title_English", "fi"},
    {"Greek", &kGreekTexts, "m1_Title_English", "el"},
    {"Hungarian", &kHungarianTexts, "m1_Title_English", "hu"},
    {"Polish", &kPolishTexts, "m1_Title_English", "pl"},
}};

// The nine title pictures of screen 1; switching hides all of them but one.
inline constexpr std::array<std::string_view, 9> kTitlePictures{
    "m1_Title_English", "m1_Title_French",    "m1_Title_German",
    "m1_Title_Spanish", "m1_Title_Italian",   "m1_Title_Dutch",
    "m1_Title_Norwegian", "m1_Title_Swedish", "m1_Title_Indonesian",
};

// The chooser's language buttons; each object name carries its language
// after the first underscore.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageButtonNames{
    "m5_English",  "m5_French",  "m5_German",   "m5_Italian",  "m5_Portuguese",
    "m5_Indonesian", "m5_Russian", "m5_Korean", "m5_Japanese", "m5_ChineseTraditional",
    "m5_ChineseSimplified", "m5_Spanish", "m5_Dutch", "m5_Swedish", "m5_Norwegian",
    "m5_Danish", "m5_Turkish", "m5_Arabic", "m5_Finnish", "m5_Greek",
    "m5_Polish", "m5_Hungarian",
};

// The language chooser's Arabic button shows this word, shaped at start.
inline constexpr std::string_view kArabicLanguageWord = "العربية";

// The tag for a language name; any name outside the table is English.
std::string_view TextLanguageFor(std::string_view languageName);

// A chooser button's language: the part of its object name between the first
// and second underscore (or after the first when there is no second); empty
// when the name has no underscore.
std::string_view LanguageNameFromButtonName(std::string_view objectName);

}  // namespace residue
