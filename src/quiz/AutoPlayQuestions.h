#pragma once

// The fixed question orders of the demonstration's four quizzes (catalogue
// numbers); only the first two of each are asked.

#include <array>
#include <span>

namespace residue {

inline constexpr std::array<int, 5> kAutoPlayQuiz1{9, 18, 4, 14, 19};
inline constexpr std::array<int, 6> kAutoPlayQuiz2{4, 2, 3, 7, 12, 16};
inline constexpr std::array<int, 6> kAutoPlayQuiz3{9, 5, 8, 11, 12, 19};
inline constexpr std::array<int, 6> kAutoPlayQuiz4{18, 2, 6, 9, 20, 17};

// The order of demonstration quiz gameCount (1 to 4); empty for any other step.
inline std::span<const int> AutoPlayQuestionOrder(int gameCount) {
    switch (gameCount) {
        case 1: return kAutoPlayQuiz1;
        case 2: return kAutoPlayQuiz2;
        case 3: return kAutoPlayQuiz3;
        case 4: return kAutoPlayQuiz4;
        default: return {};
    }
}

}  // namespace residue
