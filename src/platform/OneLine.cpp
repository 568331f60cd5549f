/*
 * Makes text fit for a one-line message: OneLine escapes control characters, and Excerpt shortens
 * a long value without escaping it.
 */
#include "platform/OneLine.h"

namespace residue {

std::string OneLine(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
        // Where char is signed, UTF-8 bytes from 0x80 up would compare below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High half first: byte 0x1B is written \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::string Excerpt(std::string_view value) {
    if (value.size() <= kExcerptBytes) return std::string(value);
    std::size_t cut = kExcerptBytes;
    // Back to the start of a character: UTF-8 continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return std::string(value.substr(0, cut)) + "... (and " + std::to_string(value.size() - cut) + " more bytes)";
}

}  // namespace residue
