// What automation may read of the running quiz: the question asked, whether
// it is a practice round, the option button that holds its right answer with
// its slot (the digit key that answers with it), and the first that holds a
// wrong one, so that a test can answer as a learner who knows the answer, or
// one who does not, would.

#include "core/GameController.h"

namespace residue {

std::map<std::string, std::string> GameController::Facts() const {
    std::map<std::string, std::string> facts;
    if (!question) return facts;
    facts["quiz.questionNum"] = std::to_string(currentQuestionNum);
    facts["quiz.numOfQuestions"] = std::to_string(numOfQuestions);
    facts["quiz.question"] = question->threeLetterAbr;
    facts["quiz.practice"] = isPracticeRound ? "true" : "false";
    for (int slot = 1; slot <= std::min(numOfMCOptions, 6); ++slot) {
        const std::string& option = multipleChoiceOptions[static_cast<std::size_t>(slot - 1)]->name();
        const bool right = McOption(slot) == question;
        const char* fact = right ? "quiz.rightOption" : "quiz.wrongOption";
        if (facts.contains(fact)) continue;
        facts[fact] = option;
        if (right) facts["quiz.rightSlot"] = std::to_string(slot);
    }
    return facts;
}

}  // namespace residue
