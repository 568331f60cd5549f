/*
 * Derives a practice round's questions from recorded answers and lengthens the round as wrong
 * answers come in.
 */
#include "quiz/PracticeRound.h"

#include <algorithm>

namespace residue {

std::vector<int> MistakesOf(std::span<const RoundAnswer> answers) {
    std::vector<int> mistakes;
    for (const RoundAnswer& answer : answers) {
        if (answer.isCorrect && !answer.isHinted) continue;
        if (std::find(mistakes.begin(), mistakes.end(), answer.catalogueNumber) == mistakes.end())
            mistakes.push_back(answer.catalogueNumber);
    }
    return mistakes;
}

bool AskAgainIfWrong(std::vector<int>& askingOrder, const RoundAnswer& answer) {
    // A hinted right answer is not asked again, though MistakesOf would list it.
    if (answer.isCorrect) return false;
    askingOrder.push_back(answer.catalogueNumber);
    return true;
}

}  // namespace residue
