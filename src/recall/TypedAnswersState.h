#pragma once

// The state of typed answers: whether the round on the quiz screen is typed,
// what has been typed and composed so far, and the pair the chooser shows.

#include <string>

#include "recall/AnswerMatcher.h"

namespace residue {

struct TypedAnswersState {
    bool isTypedRound = false;
    // A question waits for its answer; closed from submitting to the next question.
    bool isFieldOpen = false;
    std::string typedText;    // committed
    std::size_t caret = 0;    // where in it the next character goes (a byte offset)
    std::string composition;  // the input method's, not yet committed
    double fieldReadyTime = -1.0;  // real time when the question could be answered
    TypedVerdict lastVerdict = TypedVerdict::Empty;
    bool isHinted = false;  // the question on screen has had its hint
    // The pair on the chooser's pages, for its toggle.
    std::string chooserQuestionType;
    std::string chooserAnswerType;
};

}  // namespace residue
