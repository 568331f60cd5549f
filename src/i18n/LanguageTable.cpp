/*
 * A fixed table is searched from the top by exact, case-sensitive name, and a chooser button's
 * object name is cut down to the name that such a search expects. The results are views: tags
 * point into the table's literals, button languages into the caller's string.
 */
#include "i18n/LanguageTable.h"

#include "i18n/PoTexts.h"

namespace residue {

// English must stay first, since lookups fall back to the first row. A row too few still compiles
// and leaves a last entry whose texts pointer is null.
constinit const std::array<LanguageTableEntry, kLanguageCount> kLanguageTable{{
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

std::string_view TextLanguageFor(std::string_view languageName) {
    for (const LanguageTableEntry& entry : kLanguageTable) {
        if (entry.languageName == languageName) return entry.textLanguage;
    }
    return kLanguageTable.front().textLanguage;
}

std::string_view LanguageNameFromButtonName(std::string_view objectName) {
    const std::size_t first = objectName.find('_');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = objectName.substr(first + 1);
    // "m5_Arabic_Button_Text" gives "Arabic"; in "m5_Greek" the second search finds nothing, and
    // substr clamps that length to the end, giving "Greek".
    return rest.substr(0, rest.find('_'));
}

}  // namespace residue
