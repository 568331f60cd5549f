#include "recall/TextFolding.h"

#include <array>
#include <cstdint>

namespace residue {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kVoicedMark = 0x3099;      // combining dakuten
constexpr char32_t kSemiVoicedMark = 0x309A;  // combining handakuten

struct Range {
    char32_t first;
    char32_t last;
};

// Left out of the folded form: spaces of every width, hyphens and dashes,
// invisible format and direction marks (right-to-left input carries them),
// the Arabic elongation, the katakana middle dot between the parts of a
// name, and the combining accents and vowel signs that the base letters
// carry (kana sound marks excepted: they change the syllable).
constexpr std::array kIgnored{
    Range{0x0009, 0x000D}, Range{0x0020, 0x0020}, Range{0x002D, 0x002D}, Range{0x00A0, 0x00A0},
    Range{0x00AD, 0x00AD}, Range{0x0300, 0x036F}, Range{0x058A, 0x058A}, Range{0x0610, 0x061A},
    Range{0x061C, 0x061C}, Range{0x0640, 0x0640}, Range{0x064B, 0x065F}, Range{0x0670, 0x0670},
    Range{0x06D6, 0x06DC}, Range{0x06DF, 0x06E4}, Range{0x06E7, 0x06E8}, Range{0x06EA, 0x06ED},
    Range{0x1680, 0x1680}, Range{0x1806, 0x1806}, Range{0x180E, 0x180E}, Range{0x1AB0, 0x1AFF},
    Range{0x1DC0, 0x1DFF}, Range{0x2000, 0x200F}, Range{0x2010, 0x2015}, Range{0x2028, 0x202F},
    Range{0x205F, 0x2064}, Range{0x2066, 0x2069}, Range{0x20D0, 0x20FF}, Range{0x2212, 0x2212},
    Range{0x2E3A, 0x2E3B}, Range{0x3000, 0x3000}, Range{0x30A0, 0x30A0}, Range{0x30FB, 0x30FB},
    Range{0xFE20, 0xFE2F}, Range{0xFE58, 0xFE58}, Range{0xFE63, 0xFE63}, Range{0xFEFF, 0xFEFF},
    Range{0xFF65, 0xFF65},
};

bool IsIgnored(char32_t c) {
    for (const Range& range : kIgnored)
        if (c >= range.first && c <= range.last) return true;
    return false;
}

// Base letters of U+00C0 to U+017F, lower case, one character per code
// point: '*' marks a letter that folds to two (below), '.' one kept as it is.
constexpr std::string_view kLatinBase =
    "aaaaaa*ceeeeiiii"  // U+00C0
    "dnooooo.ouuuuy**"  // U+00D0
    "aaaaaa*ceeeeiiii"  // U+00E0
    "dnooooo.ouuuuy*y"  // U+00F0
    "aaaaaaccccccccdd"  // U+0100
    "ddeeeeeeeeeegggg"  // U+0110
    "gggghhhhiiiiiiii"  // U+0120
    "ii**jjkkklllllll"  // U+0130
    "lllnnnnnnnnnoooo"  // U+0140
    "oo**rrrrrrssssss"  // U+0150
    "ssttttttuuuuuuuu"  // U+0160
    "uuuuwwyyyzzzzzzs";  // U+0170
constexpr char32_t kLatinBaseFirst = 0x00C0;
static_assert(kLatinBase.size() == 0x0180 - kLatinBaseFirst);

struct TwoLetters {
    char32_t letter;
    std::u32string_view folded;
};
constexpr std::array kTwoLetterFolds{
    TwoLetters{0x00C6, U"ae"}, TwoLetters{0x00E6, U"ae"}, TwoLetters{0x00DE, U"th"}, TwoLetters{0x00FE, U"th"},
    TwoLetters{0x00DF, U"ss"}, TwoLetters{0x1E9E, U"ss"}, TwoLetters{0x0132, U"ij"}, TwoLetters{0x0133, U"ij"},
    TwoLetters{0x0152, U"oe"}, TwoLetters{0x0153, U"oe"},
};

// Single letters folded outside the Latin block above: Greek letters with
// tonos or dialytika and the final sigma, Cyrillic letters whose breve or
// diaeresis a decomposed input would carry as a separate mark, Romanian
// comma-below letters, and the Arabic letter forms a keyboard offers for
// one letter (hamza seats, alef maqsura, teh marbuta, Persian yeh and keheh).
struct OneLetter {
    char32_t letter;
    char32_t folded;
};
constexpr std::array kOneLetterFolds{
    OneLetter{0x0218, U's'},   OneLetter{0x0219, U's'},   OneLetter{0x021A, U't'},   OneLetter{0x021B, U't'},
    OneLetter{0x0386, 0x03B1}, OneLetter{0x0388, 0x03B5}, OneLetter{0x0389, 0x03B7}, OneLetter{0x038A, 0x03B9},
    OneLetter{0x038C, 0x03BF}, OneLetter{0x038E, 0x03C5}, OneLetter{0x038F, 0x03C9}, OneLetter{0x0390, 0x03B9},
    OneLetter{0x03AA, 0x03B9}, OneLetter{0x03AB, 0x03C5}, OneLetter{0x03AC, 0x03B1}, OneLetter{0x03AD, 0x03B5},
    OneLetter{0x03AE, 0x03B7}, OneLetter{0x03AF, 0x03B9}, OneLetter{0x03B0, 0x03C5}, OneLetter{0x03C2, 0x03C3},
    OneLetter{0x03CA, 0x03B9}, OneLetter{0x03CB, 0x03C5}, OneLetter{0x03CC, 0x03BF}, OneLetter{0x03CD, 0x03C5},
    OneLetter{0x03CE, 0x03C9}, OneLetter{0x0439, 0x0438}, OneLetter{0x0450, 0x0435}, OneLetter{0x0451, 0x0435},
    OneLetter{0x0453, 0x0433}, OneLetter{0x0457, 0x0456}, OneLetter{0x045C, 0x043A}, OneLetter{0x045D, 0x0438},
    OneLetter{0x045E, 0x0443}, OneLetter{0x0622, 0x0627}, OneLetter{0x0623, 0x0627}, OneLetter{0x0625, 0x0627},
    OneLetter{0x0671, 0x0627}, OneLetter{0x0672, 0x0627}, OneLetter{0x0673, 0x0627}, OneLetter{0x0624, 0x0648},
    OneLetter{0x0626, 0x064A}, OneLetter{0x0649, 0x064A}, OneLetter{0x06CC, 0x064A}, OneLetter{0x0629, 0x0647},
    OneLetter{0x06A9, 0x0643},
};

// Half-width katakana U+FF66 to U+FF9D, as their full-width letters.
constexpr std::array<char32_t, 0xFF9E - 0xFF66> kHalfWidthKatakana{
    0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2,
    0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9,
    0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6,
    0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3,
};

// A voiced or semi-voiced katakana written as its plain letter and the
// combining sound mark, the form a decomposed or half-width input arrives in.
void AppendKatakana(char32_t c, std::u32string& out) {
    if ((c >= 0x30AC && c <= 0x30C2 && c % 2 == 0) || c == 0x30C5 || c == 0x30C7 || c == 0x30C9) {
        out += {c - 1, kVoicedMark};
    } else if (c >= 0x30D0 && c <= 0x30DD && (c - 0x30CF) % 3 != 0) {
        const char32_t step = (c - 0x30CF) % 3;
        out += {c - step, step == 1 ? kVoicedMark : kSemiVoicedMark};
    } else if (c == 0x30F4) {
        out += {0x30A6, kVoicedMark};
    } else if (c >= 0x30F7 && c <= 0x30FA) {
        out += {c - 8, kVoicedMark};
    } else if (c == 0x30FE) {
        out += {0x30FD, kVoicedMark};
    } else {
        out += c;
    }
}

// A Hangul syllable as its leading consonant, vowel and trailing consonant
// (conjoining jamo), the form of a decomposed input.
void AppendHangulJamo(char32_t c, std::u32string& out) {
    const char32_t index = c - 0xAC00;
    out += static_cast<char32_t>(0x1100 + index / 588);
    out += static_cast<char32_t>(0x1161 + (index % 588) / 28);
    if (index % 28 != 0) out += static_cast<char32_t>(0x11A7 + index % 28);
}

void FoldCodePoint(char32_t c, std::u32string& out) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width ASCII
    if (IsIgnored(c)) return;
    if (c >= U'A' && c <= U'Z') {
        out += c + (U'a' - U'A');
        return;
    }
    if (c < 0x80) {
        out += c;
        return;
    }
    for (const TwoLetters& fold : kTwoLetterFolds) {
        if (fold.letter == c) {
            out += fold.folded;
            return;
        }
    }
    if (c >= kLatinBaseFirst && c < kLatinBaseFirst + kLatinBase.size()) {
        const char base = kLatinBase[c - kLatinBaseFirst];
        out += base == '.' ? c : static_cast<char32_t>(base);
        return;
    }
    for (const OneLetter& fold : kOneLetterFolds) {
        if (fold.letter == c) {
            out += fold.folded;
            return;
        }
    }
    if (c >= 0x0391 && c <= 0x03A9) {  // Greek capitals
        out += c + 0x20;
        return;
    }
    if (c >= 0x0400 && c <= 0x040F) {  // Cyrillic capitals with marks, then their small letters' folds
        FoldCodePoint(c + 0x50, out);
        return;
    }
    if (c >= 0x0410 && c <= 0x042F) {
        FoldCodePoint(c + 0x20, out);
        return;
    }
    if (c >= 0xFF66 && c <= 0xFF9D) c = kHalfWidthKatakana[c - 0xFF66];
    if (c == 0xFF9E || c == 0x309B) c = kVoicedMark;
    if (c == 0xFF9F || c == 0x309C) c = kSemiVoicedMark;
    if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) c += 0x60;  // hiragana as katakana
    if (c >= 0x30A1 && c <= 0x30FE) {
        AppendKatakana(c, out);
        return;
    }
    if (c >= 0xAC00 && c <= 0xD7A3) {
        AppendHangulJamo(c, out);
        return;
    }
    out += c;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        char32_t lowest = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1Fu;
            lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0Fu;
            lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07u;
            lowest = 0x10000;
        }
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0u) != 0x80u) valid = false;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (valid && (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (!valid) {
            decoded += kReplacement;
            ++i;
            continue;
        }
        decoded += c;
        i += static_cast<std::size_t>(length);
    }
    return decoded;
}

bool IsCombiningMark(char32_t c) {
    static constexpr std::array kMarks{
        Range{0x0300, 0x036F}, Range{0x0483, 0x0489}, Range{0x0610, 0x061A}, Range{0x064B, 0x065F},
        Range{0x0670, 0x0670}, Range{0x06D6, 0x06DC}, Range{0x06DF, 0x06E4}, Range{0x06E7, 0x06E8},
        Range{0x06EA, 0x06ED}, Range{0x1AB0, 0x1AFF}, Range{0x1DC0, 0x1DFF}, Range{0x20D0, 0x20FF},
        Range{0x3099, 0x309A}, Range{0xFE20, 0xFE2F},
    };
    for (const Range& range : kMarks)
        if (c >= range.first && c <= range.last) return true;
    return false;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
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
    return out;
}

std::u32string FoldForMatching(std::string_view text) {
    std::u32string folded;
    for (char32_t c : DecodeUtf8(text)) FoldCodePoint(c, folded);
    return folded;
}

bool IsSyllabicOrIdeographic(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

}  // namespace residue
