#pragma once

// Numbers in the digits a language writes them in. The Arabic texts of the
// language table come with Eastern Arabic digits; numbers the app makes
// (counts, percentages, times) are written with Western digits and turned the
// same way before an Arabic screen shows them beside those texts.

#include <string>
#include <string_view>

namespace residue {

// 0-9 as U+0660-U+0669 and '%' as the Arabic percent sign U+066A; every other
// character as it is.
std::string EasternArabicDigits(std::string_view text);

// The same for a label's rich text, whose tags (<sprite=0>, <size=41%>) keep
// their own digits: only what lies outside a <...> is turned.
std::string EasternArabicDigitsOutsideTags(std::string_view richText);

}  // namespace residue
