/*
 * Flattens one language record into a single string.
 */
#include "i18n/Language.h"

namespace residue {

std::string Language::AllTextTest() const {
    std::string all = languageName + _divider;
    // The visitor walks two records in step, so this one is its own partner.
    ForEachTextField(*this, *this, [&](const std::string& text, const std::string&) {
        all += text;
        all += _divider;
    });
    return all;
}

}  // namespace residue
