/*
 * Text is converted byte by byte through one shared helper, and the rich-text variant adds a flag
 * that suspends conversion inside tags.
 */
#include "i18n/LocalDigits.h"

namespace residue {

namespace {

void AppendEastern(std::string& out, char c) {
    if (c >= '0' && c <= '9') {
        // U+0660 + n in UTF-8: D9 A0+n.
        out += '\xD9';
        // '7' becomes D9 A7.
        out += static_cast<char>(0xA0 + (c - '0'));
    } else if (c == '%') {
        out += "\xD9\xAA";  // U+066A
    } else {
        out += c;
    }
}

}  // namespace

std::string EasternArabicDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) AppendEastern(out, c);
    return out;
}

std::string EasternArabicDigitsOutsideTags(std::string_view richText) {
    std::string out;
    out.reserve(richText.size() * 2);
    bool inTag = false;
    for (const char c : richText) {
        if (c == '<') inTag = true;
        if (inTag) out += c;
        else AppendEastern(out, c);
        // Cleared only after the '>' is copied; a '<' that is never closed leaves the rest
        // unconverted.
        if (c == '>') inTag = false;
    }
    return out;
}

}  // namespace residue
