#pragma once

// The C++ of the language table's texts, written from the template and the
// translations: a header that declares one LanguageTexts per language
// (kTexts_en for the English msgids, kTexts_<code> for each PO file) and lists
// the fields by their names in the PO files, and a source that defines them.

#include <string>
#include <string_view>
#include <vector>

#include "TextCatalog.h"

namespace residue::po {

// The text as a C++ string literal: UTF-8 kept as it is, quotes, backslashes
// and control characters escaped.
std::string CppStringLiteral(std::string_view text);

std::string TextTableHeader(const TextTemplate& textTemplate, const std::vector<Translation>& translations);
std::string TextTableSource(const TextTemplate& textTemplate, const std::vector<Translation>& translations);

}  // namespace residue::po
