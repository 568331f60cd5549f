#pragma once

// Best results of a question/answer pair: "correct:incorrect:seconds".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace residue {

class KeyValueStore;

// What an absent best result reads as.
inline constexpr std::string_view kNoHighScore = "-";

struct HighScore {
    std::int32_t correct = 0;
    std::int32_t incorrect = 0;
    std::int32_t seconds = 0;
    friend constexpr bool operator==(HighScore, HighScore) = default;
};

// Exactly three ":"-separated decimal integers; anything else (the absent
// value "-", a piece that is not a whole number, a number out of range) is no
// result: 0, 0, 0.
HighScore ParseHighScoreString(std::string_view text);
std::string FormatHighScore(HighScore score);

// The stored text under the key, or "-".
std::string GetHighScoreString(const KeyValueStore& store, std::string_view key);

// Whether a finished quiz beats the stored best: a pair without a result (0
// right and 0 wrong) needs one right answer; otherwise more right answers, or
// as many in strictly fewer seconds.
bool IsNewHighScore(HighScore stored, std::int32_t correctVal, std::int32_t timerVal);

// "m:ss"; minutes never roll over into hours (3600 reads 60:00).
std::string ConvertSecToMinSec(std::int32_t timeInSeconds);

// The chooser's line for a stored result: "12/15" and "1:35", or both empty
// when the stored seconds are 0 (no result worth showing).
struct HighScoreLine {
    bool hasResult = false;
    std::string score;
    std::string time;
};
HighScoreLine MakeHighScoreLine(HighScore stored);

}  // namespace residue
