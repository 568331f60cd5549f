#include "recall/TypedField.h"

#include "recall/TextFolding.h"

namespace residue {

namespace {

constexpr std::string_view kWordJoiner = "\u2060";

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD; }

}  // namespace

std::string AppendTyped(std::string_view text, std::string_view typed) {
    std::string result(text);
    std::size_t count = DecodeUtf8(text).size();
    for (char32_t c : DecodeUtf8(typed)) {
        if (IsControl(c)) continue;
        if (count >= kTypedTextMaxCharacters) break;
        result += EncodeUtf8(std::u32string_view(&c, 1));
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
