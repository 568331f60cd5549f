#include "recall/TypedField.h"

#include "recall/TextFolding.h"

namespace residue {

namespace {

constexpr std::string_view kWordJoiner = "\u2060";

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD; }

}  // namespace

std::string AppendTyped(std::string_view text, std::string_view typed) {
    std::string result(text);
    std::size_t count = DecodeUtf8(text).size();
    for (char32_t c : DecodeUtf8(typed)) {
        if (IsControl(c)) continue;
        if (count >= kTypedTextMaxCharacters) break;
        AppendUtf8(result, c);
        ++count;
    }
    return result;
}

std::string EraseLastCharacter(std::string_view text) {
    if (text.empty()) return {};
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    return std::string(text.substr(0, end));
}

std::string WithoutTags(std::string_view text) {
    std::string shown;
    for (char c : text) {
        shown += c;
        if (c == '<') shown += kWordJoiner;
    }
    return shown;
}

}  // namespace residue
