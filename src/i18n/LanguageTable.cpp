/*
 * Finds a language's tag by name, and cuts language names out of button names.
 */
#include "i18n/LanguageTable.h"

namespace residue {

std::string_view TextLanguageFor(std::string_view languageName) {
    for (const LanguageTableEntry& entry : kLanguageTable) {
        if (entry.languageName == languageName) return entry.textLanguage;
    }
    // English must stay the table's first entry to remain the fallback.
    return kLanguageTable.front().textLanguage;
}

std::string_view LanguageNameFromButtonName(std::string_view objectName) {
    const std::size_t first = objectName.find('_');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = objectName.substr(first + 1);
    // Without a second underscore, find returns npos and substr keeps the rest: "m5_Greek" gives
    // "Greek".
    return rest.substr(0, rest.find('_'));
}

}  // namespace residue
