#include "i18n/LocalDigits.h"

namespace residue {

std::string EasternArabicDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // U+0660 + n in UTF-8: D9 A0+n.
            out += '\xD9';
            out += static_cast<char>(0xA0 + (c - '0'));
        } else if (c == '%') {
            out += "\xD9\xAA";  // U+066A
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace residue
