// What automation may read of the running quiz: the question asked and the
// option button that holds its right answer, so that a test can tap it as a
// learner who knows the answer would.

#include "core/GameController.h"

namespace residue {

std::map<std::string, std::string> GameController::Facts() const {
    std::map<std::string, std::string> facts;
    if (!question) return facts;
    facts["quiz.questionNum"] = std::to_string(currentQuestionNum);
    facts["quiz.numOfQuestions"] = std::to_string(numOfQuestions);
    facts["quiz.question"] = question->threeLetterAbr;
    for (int slot = 1; slot <= std::min(numOfMCOptions, 6); ++slot) {
        if (McOption(slot) != question) continue;
        facts["quiz.rightOption"] = multipleChoiceOptions[static_cast<std::size_t>(slot - 1)]->name();
        break;
    }
    return facts;
}

}  // namespace residue
