/*
 * Turns UTF-8 text with right-to-left letters into joined letter forms in visual order, for
 * drawing from left to right. Shape decodes the text, drops marks and swaps digits while it is
 * still in logical order, then has ShapeLine treat each line on its own and encodes the result.
 * Text without such letters skips all of this.
 */
#include "host/services/FribidiShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace residue {

namespace {

using CodePoints = std::vector<FriBidiChar>;

constexpr FriBidiChar kReplacement = 0xFFFD;
constexpr FriBidiChar kHamza = 0x0621;
constexpr FriBidiChar kHamzaIsolated = 0xFE80;

// Strict UTF-8 decoding; each invalid byte becomes U+FFFD.
CodePoints DecodeUtf8(std::string_view text) {
    CodePoints out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stays 0 for a stray continuation byte or a lead of 0xF8 and above, which makes the
        // sequence invalid below.
        int length = 0;
        FriBidiChar value = 0;
        // The smallest value that needs this length; a smaller one is an overlong form and is
        // refused, as C0 80 is for zero.
        FriBidiChar minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07, minimum = 0x10000;
        }
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: D8 A7 starts with 0x18 and ends as 0x627.
            value = (value << 6) | (next & 0x3F);
        }
        valid = valid && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        if (valid) {
            out.push_back(value);
            i += static_cast<std::size_t>(length);
        } else {
            out.push_back(kReplacement);
            // Moves on by one byte only, so a valid character right after a broken one is not
            // swallowed.
            ++i;
        }
    }
    return out;
}

// U+0660 takes the two-byte branch and becomes D9 A0. Values are not checked again here.
void AppendUtf8(std::string& out, FriBidiChar c) {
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

bool IsVowelMark(FriBidiChar c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Digits and marks alone do not count, so a text of digits only is not shaped.
bool HasRightToLeftLetter(const CodePoints& text) {
    return std::any_of(text.begin(), text.end(), [](FriBidiChar c) {
        const FriBidiCharType type = fribidi_get_bidi_type(c);
        return type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_RTL;
    });
}

// Joins and reorders one line in place; `line` comes back in visual order
// (left as it is should the library run out of memory).
void ShapeLine(CodePoints& line) {
    if (line.empty()) return;
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    // Parallel arrays with one item per code point; the library fills them step by step.
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());

    // The order matters: brackets need the types, and the embedding levels need both.
    fribidi_get_bidi_types(line.data(), length, types.data());
    fribidi_get_bracket_types(line.data(), length, types.data(), brackets.data());
    // The base direction is fixed, so a line that begins with Latin letters is still laid out from
    // the right.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        return;

    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    // Joining comes before reordering because a letter's form depends on its neighbours in logical
    // order.
    fribidi_get_joining_types(line.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(flags, levels.data(), length, joining.data(), line.data());
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), line.data(), nullptr) == 0)
        return;
}

}  // namespace

std::string FribidiShaper::Shape(std::string_view text, ShapeOptions options) const {
    CodePoints logical = DecodeUtf8(text);
    // The original bytes are returned, so the options have no effect and invalid bytes are not
    // replaced.
    if (!HasRightToLeftLetter(logical)) return std::string(text);

    CodePoints prepared;
    prepared.reserve(logical.size());
    for (FriBidiChar c : logical) {
        if (options.dropVowelMarks && IsVowelMark(c)) continue;
        // '7' becomes U+0667.
        if (options.easternArabicDigits && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        prepared.push_back(c);
    }

    std::string out;
    // Room to start with, not a limit: a two-byte letter often becomes a three-byte presentation
    // form.
    out.reserve(text.size() * 2);
    auto lineStart = prepared.begin();
    while (true) {
        // Lines are split before reordering, so that no text moves from one line to another.
        const auto lineEnd = std::find(lineStart, prepared.end(), FriBidiChar{'\n'});
        CodePoints line(lineStart, lineEnd);
        ShapeLine(line);
        for (FriBidiChar c : line) {
            if (c == FRIBIDI_CHAR_FILL) continue;  // the filler a ligature leaves behind
            // The library shapes only joining letters; the lone hamza gets its
            // isolated form too, so that every letter comes out in presentation form.
            AppendUtf8(out, c == kHamza ? kHamzaIsolated : c);
        }
        // A text ending in a line feed goes round once more with an empty line, so that line feed
        // is kept.
        if (lineEnd == prepared.end()) break;
        out += '\n';
        lineStart = lineEnd + 1;
    }
    return out;
}

}  // namespace residue
