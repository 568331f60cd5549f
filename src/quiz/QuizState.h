#pragma once

// The quiz parameters and the state of the running quiz.

#include <string>
#include <vector>

#include "anim/Scheduler.h"

namespace residue {

struct AminoAcid;

struct QuizState {
    std::string currentQuestionType;
    std::string currentAnswerType;
    int numOfMCOptions = 0;
    std::vector<int> questionList;         // catalogue numbers of the selected amino acids
    std::vector<int> notQuestionList;      // and of the others
    std::vector<int> questionListShuffled;
    int numOfQuestions = 0;
    int currentQuestionNum = 0;
    int correctVal = 0;
    int incorrectVal = 0;
    int timerVal = 0;
    AminoAcid* question = nullptr;  // the amino acid of the question on screen
    RoutineHandle timerIE;          // the quiz clock while a quiz runs
    // The results screen has run its entrance since the last quiz ended.
    bool hasShownEndScoreTransition = false;
};

}  // namespace residue
