#pragma once

// The demonstration's fixed data: the question and answer page of each step
// of a language, the question orders of its four quizzes, the numbers of the
// screenshots its quizzes take, and the histories it seeds for screen 3.

#include <array>
#include <span>
#include <string_view>

namespace residue {

// Steps within one language: 0 the screen walk, 1 to 4 the quizzes, 5 done.
inline constexpr int kAutoPlayWalkStep = 0;
inline constexpr int kAutoPlayQuizCount = 4;
inline constexpr int kAutoPlayLanguageDone = 5;

// Chooser pages of each step: 0 and 1 Name -> Structure, 2 Name -> 1Letter,
// 3 Structure -> Name, 4 Name -> 3Letter.
inline constexpr std::array<int, 5> kAutoPlayQuestionTypes{0, 0, 0, 1, 0};
inline constexpr std::array<int, 5> kAutoPlayAnswerTypes{1, 1, 2, 0, 3};

// The question orders of quizzes 1 to 4 (catalogue numbers); only the first
// two of each are asked.
inline constexpr std::array<int, 5> kAutoPlayQuiz1{9, 18, 4, 14, 19};
inline constexpr std::array<int, 6> kAutoPlayQuiz2{4, 2, 3, 7, 12, 16};
inline constexpr std::array<int, 6> kAutoPlayQuiz3{9, 5, 8, 11, 12, 19};
inline constexpr std::array<int, 6> kAutoPlayQuiz4{18, 2, 6, 9, 20, 17};
inline constexpr std::array<std::span<const int>, kAutoPlayQuizCount> kAutoPlayQuestionArrays{
    kAutoPlayQuiz1, kAutoPlayQuiz2, kAutoPlayQuiz3, kAutoPlayQuiz4};

// The screenshot each quiz takes after its first answer, by quiz (0 to 3).
// The screen walk takes numbers 1 (screen 3) and 3 (the information panel).
inline constexpr std::array<int, kAutoPlayQuizCount> kAutoPlayQuizScreenshotNumbers{0, 2, 4, 5};
inline constexpr int kAutoPlaySelectionScreenshot = 1;
inline constexpr int kAutoPlayInfoPanelScreenshot = 3;

// The histories seeded for Name -> Structure, written row by row and, within
// a row, in the order the codes are given, so that screen 3 shows a spread of
// percentages.
struct SeededHistory {
    std::array<std::string_view, 6> codes;  // unused slots empty
    std::string_view history;
};

inline constexpr std::array<SeededHistory, 10> kAutoPlaySeededHistories{{
    {{"Ala", "Arg", "Asn", "Asp", "Cys", "Gln"}, "1:1:1:1:1:1:1:1:1:1:"},
    {{"Glu"}, "1:1:1:1:1:1:1:1:1:0:"},
    {{"Gly"}, "1:1:1:1:1:1:1:1:0:0:"},
    {{"His"}, "1:1:1:1:1:1:1:0:0:0:"},
    {{"Trp"}, "1:1:1:1:0:1:0:1:0:0:"},
    {{"Leu"}, "1:1:1:1:1:1:0:0:0:0:"},
    {{"Lys"}, "1:1:1:1:1:0:0:0:0:0:"},
    {{"Met"}, "1:1:0:0:0:0:0:0:0:0:"},
    {{"Phe", "Pro"}, "1:0:0:0:0:0:0:0:0:0:"},
    {{"Ser", "Thr", "Ile", "Tyr", "Val"}, "0:0:0:0:0:0:0:0:0:0:"},
}};
inline constexpr std::string_view kAutoPlaySeededQuestionType = "Name";
inline constexpr std::string_view kAutoPlaySeededAnswerType = "Structure";

// The tiles of screen 3, as ordered by their share of right answers, that the
// walk toggles off (the first two) and opens (the tenth).
inline constexpr std::array<int, 2> kAutoPlayToggledTiles{0, 1};
inline constexpr int kAutoPlayOpenedTile = 9;
// A tile's toggle is the third child of its main button.
inline constexpr int kTileToggleChild = 2;

}  // namespace residue
