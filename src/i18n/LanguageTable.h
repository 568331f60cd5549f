#pragma once

// The 22 languages in their fixed order (also the order in which a language
// name is searched), each with its text table, its title picture and the
// language tag that tells the text renderer which glyph forms to use. The
// text tables are generated from po/ (English from the template's msgids,
// kTexts_<code> from po/<code>.po). Only LanguageTable.cpp sees the generated
// declarations, so that nothing else waits for them to be generated.

#include <array>
#include <string_view>

#include "i18n/LanguageFields.h"

namespace residue {

struct LanguageTableEntry {
    std::string_view languageName;
    const LanguageTexts* texts;
    std::string_view titlePicture;  // scene object on screen 1
    std::string_view textLanguage;  // BCP-47 tag for glyph forms and shaping
};

inline constexpr int kLanguageCount = 22;

extern const std::array<LanguageTableEntry, kLanguageCount> kLanguageTable;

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
