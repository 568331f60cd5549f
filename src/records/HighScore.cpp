/*
 * Converts best results between stored text and numbers, decides whether a finished quiz beats the
 * stored one, and words a result for the chooser. Text that does not parse becomes 0, 0, 0, which
 * IsNewHighScore takes as no result and MakeHighScoreLine leaves blank.
 */
#include "records/HighScore.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/Services.h"

namespace residue {

namespace {

// The pieces are views into text, which must outlive them. Empty ones are kept so that the
// caller's count holds: "1:2:" gives three pieces, and the empty last one then fails to parse.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = text.find(':', start);
        if (colon == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
}

// A whole decimal number with an optional sign, nothing else.
std::optional<std::int32_t> ParseInt(std::string_view piece) {
    // from_chars accepts a minus sign but no plus.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // "12x" stops before the end and "3000000000" reports out of range; both are refused rather
    // than cut short.
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

HighScore ParseHighScoreString(std::string_view text) {
    const std::vector<std::string_view> pieces = SplitKeepingEmpty(text);
    if (pieces.size() != 3) return {};
    const auto correct = ParseInt(pieces[0]);
    const auto incorrect = ParseInt(pieces[1]);
    const auto seconds = ParseInt(pieces[2]);
    if (!correct || !incorrect || !seconds) return {};
    return {*correct, *incorrect, *seconds};
}

std::string FormatHighScore(HighScore score) {
    return std::to_string(score.correct) + ":" + std::to_string(score.incorrect) + ":" +
           std::to_string(score.seconds);
}

std::string GetHighScoreString(const KeyValueStore& store, std::string_view key) {
    return store.GetString(key, kNoHighScore);
}

bool IsNewHighScore(HighScore stored, std::int32_t correctVal, std::int32_t timerVal) {
    // Added in 64 bits, since two large int32 counts could overflow. The time plays no part in a
    // first result.
    if (static_cast<std::int64_t>(stored.correct) + stored.incorrect == 0) return correctVal >= 1;
    // Against 12 right in 95 seconds, 12 in 94 wins, 12 in 95 does not, and 13 wins at any time.
    return correctVal > stored.correct || (correctVal == stored.correct && timerVal < stored.seconds);
}

std::string ConvertSecToMinSec(std::int32_t timeInSeconds) {
    // The division is done in single precision, as the clock's text always was.
    const auto minutes = static_cast<std::int32_t>(std::floor(static_cast<float>(timeInSeconds) / 60.0f));
    // In 64 bits: the rounded minutes of a count near the int32 limits times 60 do not fit 32.
    const std::int64_t seconds = std::int64_t{timeInSeconds} - 60 * std::int64_t{minutes};
    // Seconds always take two digits ("{1:00}"), a sign before them if any.
    std::string text = std::to_string(minutes) + ":";
    // Floor normally leaves 0 to 59, as 95 gives 1 and 35. The remainder is negative only when
    // single precision rounds the minutes of a large count up.
    if (seconds < 0) text += '-';
    const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

HighScoreLine MakeHighScoreLine(HighScore stored) {
    if (stored.seconds == 0) return {};
    const std::int64_t total = static_cast<std::int64_t>(stored.correct) + stored.incorrect;
    return {true, std::to_string(stored.correct) + "/" + std::to_string(total), ConvertSecToMinSec(stored.seconds)};
}

}  // namespace residue
