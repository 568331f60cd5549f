#include "i18n/SourceTexts.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "core/AminoAcidTable.h"
#include "i18n/LanguageTable.h"
#include "i18n/LocalDigits.h"
#include "i18n/ReadingDirection.h"

namespace residue {

namespace {

// The languages that write a decimal point; the others of the table write a
// decimal comma, and Arabic its own decimal separator.
constexpr std::array<std::string_view, 5> kDecimalPointLanguages{"English", "ChineseSimplified", "ChineseTraditional",
                                                                 "Japanese", "Korean"};
constexpr std::string_view kArabicDecimalSeparator = "\u066B";
constexpr std::string_view kMinusSign = "\u2212";

// Whether the word begins with a letter of the Arabic script (not a digit, a
// sign or a Latin letter), so that a line it begins is set right to left.
bool StartsWithArabicLetter(std::string_view word) {
    if (word.size() < 2) return false;
    const auto lead = static_cast<unsigned char>(word[0]);
    const auto trail = static_cast<unsigned char>(word[1]);
    if ((lead & 0xE0u) != 0xC0u) return false;  // not a two-byte character
    const unsigned codePoint = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
    return (codePoint >= 0x0620 && codePoint <= 0x064A) || (codePoint >= 0x066E && codePoint <= 0x06D3) ||
           (codePoint >= 0x06FA && codePoint <= 0x06FF);
}

// The code points of a UTF-8 text, each with the bytes that spell it.
struct CodePoint {
    char32_t value;
    std::string_view bytes;
};
std::vector<CodePoint> CodePointsOf(std::string_view text) {
    std::vector<CodePoint> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80u ? 1 : (lead >> 5) == 0x6u ? 2 : (lead >> 4) == 0xEu ? 3 : 4;
        char32_t value = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        points.push_back({value, text.substr(i, std::min(length, text.size() - i))});
        i += length;
    }
    return points;
}

bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }

// Japanese may break a line between any two letters, which splits words
// (最も小さ / いのはど / れ？). Its short texts break better between phrases:
// after a particle that closes one (は, を, が, も, で unless の follows, の
// unless more kana follow) or a comma, and at spaces, never before closing
// punctuation; everywhere else a word joiner holds the letters together.
constexpr std::array<char32_t, 4> kPhraseEndingParticles{U'は', U'を', U'が', U'も'};

constexpr std::u32string_view kNoLineStartsWith = U"？！。、）」";

bool JapanesePhraseEndsBetween(char32_t before, char32_t after) {
    if (kNoLineStartsWith.find(after) != std::u32string_view::npos) return false;
    if (before == U' ' || after == U' ' || before == U'、') return true;
    for (char32_t particle : kPhraseEndingParticles)
        if (before == particle) return true;
    if (before == U'で') return after != U'の';
    if (before == U'の') return !IsHiragana(after);
    return false;
}

std::string JapanesePhrasesKeptWhole(std::string_view text) {
    const std::vector<CodePoint> points = CodePointsOf(text);
    std::string kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && !JapanesePhraseEndsBetween(points[i - 1].value, points[i].value)) kept += "\u2060";
        kept += points[i].bytes;
    }
    return kept;
}


std::string_view DecimalSeparatorOf(std::string_view languageName) {
    if (languageName == "Arabic") return kArabicDecimalSeparator;
    for (std::string_view name : kDecimalPointLanguages)
        if (name == languageName) return ".";
    return ",";
}

using T = LanguageTexts;
constexpr std::array<std::string_view T::*, kAminoAcidCount> kNameFields{
    &T::alanine,    &T::arginine, &T::asparagine, &T::asparticAcid,  &T::cysteine, &T::glutamicAcid, &T::glutamine,
    &T::glycine,    &T::histidine, &T::isoleucine, &T::leucine,      &T::lysine,   &T::methionine,   &T::phenylalanine,
    &T::proline,    &T::serine,   &T::threonine,  &T::tryptophan,    &T::tyrosine, &T::valine};

}  // namespace

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0u) != 0x80u) ++count;
    return count;
}

std::string WordsKeptWhole(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool startsCharacter = (byte & 0xC0u) != 0x80u;
        if (i > 0 && startsCharacter && byte != ' ' && kept.back() != ' ') kept += "\u2060";
        kept += text[i];
    }
    return kept;
}

std::string_view SourceAminoAcidName(const LanguageTexts& texts, std::size_t catalogueIndex) {
    return catalogueIndex < kNameFields.size() ? texts.*kNameFields[catalogueIndex] : std::string_view();
}

const LanguageTexts& SourceTextsOf(std::string_view languageName) {
    for (const LanguageTableEntry& entry : kLanguageTable)
        if (entry.languageName == languageName) return *entry.texts;
    return *kLanguageTable[0].texts;
}

std::string DisplayLine(std::string_view line, std::string_view languageName, const ArabicShaper& shaper) {
    if (!IsRightToLeft(languageName)) return std::string(line);
    // Digits too: a line of only a number gets no Arabic digits from the shaper.
    return shaper.Shape(EasternArabicDigits(line), ShapeOptions{.dropVowelMarks = true, .easternArabicDigits = true});
}

std::string DisplayLines(std::string_view line, std::string_view languageName, const ArabicShaper& shaper,
                         std::size_t lineLength) {
    if (languageName == "Korean") return WordsKeptWhole(line);
    if (languageName == "Japanese") return JapanesePhrasesKeptWhole(line);
    if (!IsRightToLeft(languageName) || lineLength == 0) return DisplayLine(line, languageName, shaper);
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    if (words.empty()) return DisplayLine(line, languageName, shaper);
    std::size_t characters = words.size() - 1;  // the spaces between the words
    std::size_t longestWord = 0;
    for (std::string_view word : words) {
        characters += CharacterCount(word);
        longestWord = std::max(longestWord, CharacterCount(word));
    }
    // The words filled into lines of at most `width` characters (a longer word alone).
    // A line that began with "pH" or a number would be set left to right on
    // its own: such a word stays at the end of the line before.
    const auto fill = [&words](std::size_t width) {
        std::vector<std::string> lines{std::string()};
        for (std::string_view word : words) {
            std::string& current = lines.back();
            if (!current.empty() && CharacterCount(current) + 1 + CharacterCount(word) > width &&
                StartsWithArabicLetter(word)) {
                lines.emplace_back(word);
            } else {
                if (!current.empty()) current += ' ';
                current += word;
            }
        }
        return lines;
    };
    // As many lines as the length asks for, the longest of them as short as
    // that many lines allow, so that they come out even.
    const std::size_t lineCount = (characters + lineLength - 1) / lineLength;
    std::size_t width = longestWord;
    while (fill(width).size() > lineCount) ++width;
    std::string shaped;
    for (const std::string& part : fill(width)) {
        if (!shaped.empty()) shaped += '\n';
        shaped += DisplayLine(part, languageName, shaper);
    }
    return shaped;
}

std::string DecimalText(int scaled, int places, std::string_view languageName) {
    int divisor = 1;
    for (int i = 0; i < places; ++i) divisor *= 10;
    const int magnitude = std::abs(scaled);
    std::string fraction = std::to_string(magnitude % divisor);
    while (static_cast<int>(fraction.size()) < places) fraction.insert(fraction.begin(), '0');
    std::string text = scaled < 0 ? std::string(kMinusSign) : std::string();
    text += std::to_string(magnitude / divisor);
    if (places > 0) {
        text += DecimalSeparatorOf(languageName);
        text += fraction;
    }
    return text;
}

}  // namespace residue
