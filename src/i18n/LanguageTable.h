#pragma once

// The 22 languages in their fixed order (also the order in which a language
// name is searched), each with its text table, its title picture and the
// language tag that tells the text renderer which glyph forms to use. The
// text tables are generated from po/ (English from the template's msgids,
// kTexts_<code> from po/<code>.po).

#include <array>
#include <string_view>

#include "i18n/PoTexts.h"

namespace residue {

struct LanguageTableEntry {
    std::string_view languageName;
    const LanguageTexts* texts;
    std::string_view titlePicture;  // scene object on screen 1
    std::string_view textLanguage;  // BCP-47 tag for glyph forms and shaping
};

inline constexpr int kLanguageCount = 22;

inline constexpr std::array<LanguageTableEntry, kLanguageCount> kLanguageTable{{
    {"English", &kTexts_en, "m1_Title_English", "en"},
    {"Spanish", &kTexts_es, "m1_Title_Spanish", "es"},
    {"French", &kTexts_fr, "m1_Title_French", "fr"},
    {"German", &kTexts_de, "m1_Title_German", "de"},
    {"Indonesian", &kTexts_id, "m1_Title_Indonesian", "id"},
    {"ChineseSimplified", &kTexts_zh_CN, "m1_Title_English", "zh-cn"},
    {"ChineseTraditional", &kTexts_zh_TW, "m1_Title_English", "zh-tw"},
    {"Japanese", &kTexts_ja, "m1_Title_English", "ja"},
    {"Korean", &kTexts_ko, "m1_Title_English", "ko"},
    {"Italian", &kTexts_it, "m1_Title_Italian", "it"},
    {"Portuguese", &kTexts_pt, "m1_Title_Spanish", "pt"},
    {"Russian", &kTexts_ru, "m1_Title_English", "ru"},
    {"Norwegian", &kTexts_nb, "m1_Title_Norwegian", "nb"},
    {"Dutch", &kTexts_nl, "m1_Title_Dutch", "nl"},
    {"Swedish", &kTexts_sv, "m1_Title_Swedish", "sv"},
    {"Arabic", &kTexts_ar, "m1_Title_English", "ar"},
    {"Turkish", &kTexts_tr, "m1_Title_English", "tr"},
    {"Danish", &kTexts_da, "m1_Title_English", "da"},
    {"Finnish", &kTexts_fi, "m1_Title_English", "fi"},
    {"Greek", &kTexts_el, "m1_Title_English", "el"},
    {"Hungarian", &kTexts_hu, "m1_Title_English", "hu"},
    {"Polish", &kTexts_pl, "m1_Title_English", "pl"},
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
