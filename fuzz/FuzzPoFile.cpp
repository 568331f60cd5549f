// A translation file in any form: it reads as entries or as one PoError, and
// what reads as entries holds to the format (a msgstr for every entry, one
// per plural form), whether it is taken as the template or as a language's file.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "PoFile.h"
#include "TextCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace residue::po;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PoFile file;
    try {
        file = ParsePo(text, "fuzz.po");
    } catch (const PoError&) {
        return 0;
    }
    for (const PoEntry& entry : file.entries) {
        if (entry.strings.empty() || (!entry.idPlural && entry.strings.size() != 1)) std::abort();
    }
    try {
        const TextTemplate textTemplate = ReadTemplate(file);
        const Translation translation = ReadTranslation(file, textTemplate, "de");
        if (translation.texts.size() != textTemplate.texts.size()) std::abort();
    } catch (const PoError&) {
    }
    return 0;
}
