// What automation may read of the running quiz: the question asked, whether
// it is a practice round, the option button that holds its right answer with
// its slot (the digit key that answers with it), and the first that holds a
// wrong one still in play, so that a test can answer as a learner who knows
// the answer, or one who does not, would; and the slots a hint took away.

#include "core/GameController.h"

namespace residue {

std::map<std::string, std::string> GameController::Facts() const {
    std::map<std::string, std::string> facts;
    if (!question) return facts;
    facts["quiz.questionNum"] = std::to_string(currentQuestionNum);
    facts["quiz.numOfQuestions"] = std::to_string(numOfQuestions);
    facts["quiz.question"] = question->threeLetterAbr;
    facts["quiz.practice"] = isPracticeRound ? "true" : "false";
    std::string takenAway;
    for (int slot = 1; slot <= std::min(numOfMCOptions, 6); ++slot) {
        const auto k = static_cast<std::size_t>(slot - 1);
        if (optionTakenAway[k]) {
            takenAway += (takenAway.empty() ? "" : " ") + std::to_string(slot);
            continue;
        }
        const std::string& option = multipleChoiceOptions[k]->name();
        const bool right = McOption(slot) == question;
        const char* fact = right ? "quiz.rightOption" : "quiz.wrongOption";
        if (facts.contains(fact)) continue;
        facts[fact] = option;
        if (right) facts["quiz.rightSlot"] = std::to_string(slot);
    }
    facts["quiz.takenAway"] = takenAway;
    facts["quiz.hinted"] = answerHinted ? "true" : "false";
    return facts;
}

}  // namespace residue
