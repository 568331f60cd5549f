#pragma once

// Folding typed text into the form in which two spellings of one answer
// compare equal: letters to lower case, accents and other letter forms of
// Latin, Greek, Cyrillic and Arabic dropped, full-width forms to their plain
// ones, hiragana to katakana, and spaces, hyphens and invisible marks left
// out. Composed and decomposed input fold alike. Plain code over UTF-8.

#include <string>
#include <string_view>

namespace residue {

// The code points of UTF-8 text; a byte that starts no valid sequence reads
// as U+FFFD, so that damaged input can never match a right answer by chance.
std::u32string DecodeUtf8(std::string_view text);
// The UTF-8 of code points (valid ones: as DecodeUtf8 gives them).
std::string EncodeUtf8(std::u32string_view text);

// Whether the code point is a mark drawn on the letter before it (an accent,
// a kana sound mark, an Arabic vowel sign), which means nothing alone: a
// caret moves over a letter and its marks at once.
bool IsCombiningMark(char32_t c);

// The folded form of typed or stored text, for comparing answers.
std::u32string FoldForMatching(std::string_view text);

// Whether a folded code point belongs to a script whose characters are
// whole syllables or words (Han, kana, Hangul): there one wrong character
// is a wrong word, not a typing slip.
bool IsSyllabicOrIdeographic(char32_t folded);

}  // namespace residue
