#pragma once

// The app's texts as the PO files hold them. The template (residue.pot) names
// each text by its context, which is the text's field in the language table,
// and gives its English text as the msgid; a language's PO file gives the
// translations. Entries without a context belong to the packaging (the
// desktop entry and the metainfo take their translations from the same files)
// and are no concern of the app's table.

#include <string>
#include <vector>

#include "PoFile.h"

namespace residue::po {

struct AppText {
    std::string name;     // the msgctxt: a field of the language table
    std::string english;  // the msgid
};

struct TextTemplate {
    std::string path;
    std::vector<AppText> texts;  // in the template's order, which is the fields' order
};

struct Translation {
    std::string language;  // the file's language code: "de", "zh_CN"
    std::string path;
    std::vector<std::string> texts;  // one per template text, in its order
    // Texts left in English because the file does not translate them yet:
    // an empty msgstr (unless a translator comment says "empty on purpose")
    // or one marked fuzzy, as gettext itself would leave them.
    std::vector<std::string> untranslated;
};

// The translator comment that keeps an empty msgstr empty instead of English.
inline constexpr std::string_view kEmptyOnPurpose = "empty on purpose";

// Every context a field name (letters, digits, underscores), each once, with a
// non-empty English text and no plural forms; anything else is a PoError.
TextTemplate ReadTemplate(const PoFile& pot);

// The file's header must name the language; every template text must have
// exactly one entry, with the template's English text as its msgid, and every
// entry with a context must be a template text. Anything else is a PoError.
Translation ReadTranslation(const PoFile& po, const TextTemplate& textTemplate, std::string language);

// The language code of a PO file's path ("po/zh_CN.po" gives "zh_CN"); a
// PoError when the name is not letters, digits and underscores before ".po".
std::string LanguageOfPath(const std::string& path);

}  // namespace residue::po
