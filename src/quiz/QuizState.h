#pragma once

// The quiz parameters and the state of the running quiz.

#include <array>
#include <string>
#include <vector>

#include "anim/Scheduler.h"

namespace residue {

struct AminoAcid;

// How much of an option a hint leaves: still there, plainly out of play.
inline constexpr float kTakenAwayOptionAlpha = 0.2f;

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
    // When the options of the question on screen became ready for a tap
    // (real time, seconds), and how long the last answer took from then.
    double optionsReadyTime = -1.0;
    int answerResponseMs = -1;
    // A hint helped with the question on screen, and the option slots it took
    // away: faded out and taking no tap until the next question's options.
    bool answerHinted = false;
    std::array<bool, 6> optionTakenAway{};
    // A multiple-choice answer's feedback is running, up to the next question
    // or the end of the quiz; the demonstration waits for it before its next quiz.
    bool isAnswerFeedbackRunning = false;
    // The results screen has run its entrance since the last quiz ended.
    bool hasShownEndScoreTransition = false;

    // The amino acid behind each option slot; slots above numOfMCOptions keep
    // what they held.
    AminoAcid* mcOption1 = nullptr;
    AminoAcid* mcOption2 = nullptr;
    AminoAcid* mcOption3 = nullptr;
    AminoAcid* mcOption4 = nullptr;
    AminoAcid* mcOption5 = nullptr;
    AminoAcid* mcOption6 = nullptr;
    // The height at which the question box rests and slides for this quiz.
    float questionBoxPositionY = 0.0f;

    // The option field of slot 1 to 6.
    AminoAcid*& McOption(int slot) { return this->*kMcOptionSlots[static_cast<std::size_t>(slot - 1)]; }
    AminoAcid* McOption(int slot) const { return this->*kMcOptionSlots[static_cast<std::size_t>(slot - 1)]; }
    // The amino acids of the slots shown (the first numOfMCOptions), in slot order.
    std::vector<AminoAcid*> ShownOptions() const {
        std::vector<AminoAcid*> shown;
        for (int slot = 1; slot <= numOfMCOptions && slot <= 6; ++slot) shown.push_back(McOption(slot));
        return shown;
    }

private:
    static constexpr std::array<AminoAcid* QuizState::*, 6> kMcOptionSlots{
        &QuizState::mcOption1, &QuizState::mcOption2, &QuizState::mcOption3,
        &QuizState::mcOption4, &QuizState::mcOption5, &QuizState::mcOption6};
};

}  // namespace residue
