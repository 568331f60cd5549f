#pragma once

// A language's texts as written (Arabic unshaped), for lines composed of
// several texts and numbers: a line is composed in logical order and shaped
// whole for display, so that its parts stand in the right order right to left.

#include <cstddef>
#include <string>
#include <string_view>

#include "i18n/LanguageFields.h"
#include "platform/Services.h"

namespace residue {

// The texts of the named language; English for a name outside the table.
const LanguageTexts& SourceTextsOf(std::string_view languageName);

// The name of the amino acid at a catalogue index (0-based) as written, for
// matching a typed name (the records' names are shaped for display).
std::string_view SourceAminoAcidName(const LanguageTexts& texts, std::size_t catalogueIndex);

// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// The text with U+2060 WORD JOINER (drawn as nothing) between each two
// letters of a word, so that a line breaks only at its spaces.
std::string WordsKeptWhole(std::string_view text);

// A composed line ready to draw: shaped in Arabic (vowel marks dropped,
// Eastern Arabic digits), as it is in every other language.
std::string DisplayLine(std::string_view line, std::string_view languageName, const ArabicShaper& shaper);

// A line for a small box, where other languages wrap it: in Arabic, whose
// shaped text cannot wrap, it is cut at its spaces into lines as even as may
// be of about `lineLength` characters, each shaped on its own, so that it is
// drawn as large as a wrapped line would be. In Korean, whose lines may break
// inside a word, its words are kept whole (a word joiner between their
// letters), so that it wraps at its spaces instead of shrinking to one line;
// Japanese is held together the same way except between its phrases.
// Other languages get DisplayLine.
std::string DisplayLines(std::string_view line, std::string_view languageName, const ArabicShaper& shaper,
                         std::size_t lineLength);

// A number given in hundredths or tenths (`places` 2 or 1) as the language
// writes a decimal: "10.07", "10,07", "−1.3" with a true minus sign.
std::string DecimalText(int scaled, int places, std::string_view languageName);

}  // namespace residue
