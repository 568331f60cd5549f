// Taking the quiz parameters from the chooser, building and ordering the
// question list, and resetting the counters for a new quiz.

#include "core/GameController.h"
#include "core/LabelText.h"
#include "demo/AutoPlayTables.h"
#include "i18n/GameTranslations.h"
#include "quiz/QuizParameters.h"
#include "quiz/ScoreText.h"
#include "records/StoreKeys.h"

namespace residue {

bool GameController::SetQuizParameters() {
    const std::string_view questionType = PageNumToParamaterType(CurrentScrollerPage(*m2_Scroller_Questions));
    const std::string_view answerType = PageNumToParamaterType(CurrentScrollerPage(*m2_Scroller_Answers));
    // A quiz never asks and answers with the same type: no record of such a pair is ever made.
    if (questionType == answerType) return false;
    currentQuestionType = std::string(questionType);
    platform_.store.SetString(keys::kCurrentQuestionType, currentQuestionType);
    currentAnswerType = std::string(answerType);
    platform_.store.SetString(keys::kCurrentAnswerType, currentAnswerType);
    GetSelectedAminoAcidsSettings();
    return true;
}

void GameController::GenerateQuestionList() {
    QuestionLists lists = BuildQuestionLists(aminoAcids);
    questionList = std::move(lists.questionList);
    notQuestionList = std::move(lists.notQuestionList);
    numOfQuestions = static_cast<int>(questionList.size());
}

std::vector<int> GameController::ShuffleNumbers(std::span<const int> nums) {
    return residue::ShuffleNumbers(nums, platform_.random);
}

void GameController::shuffleQuestions(std::span<const int> questionNumbers) {
    questionListShuffled = ShuffleNumbers(questionNumbers);
}

void GameController::GetAutoPlayQuestionList() {
    // Quizzes 1 to 4 have an order each; any other step asks nothing.
    const bool isQuizStep = autoPlayGameCount >= 1 && autoPlayGameCount <= kAutoPlayQuizCount;
    const std::span<const int> order =
        isQuizStep ? autoPlayQuestionArrays[static_cast<std::size_t>(autoPlayGameCount - 1)] : std::span<const int>();
    questionListShuffled.assign(order.begin(), order.end());
    questionList.assign(order.begin(), order.end());
}

void GameController::InitializeQuestionParameters() {
    if (isAutoPlay)
        GetAutoPlayQuestionList();
    else if (isPracticeRound)
        shuffleQuestions(practiceQuestions);
    else if (IsCardRound()) {
        // A module's round keeps the order it was given.
        questionListShuffled.clear();
        for (const RoundQuestion& q : cardRound) questionListShuffled.push_back(q.catalogueNumber);
    }
    else
        shuffleQuestions(questionList);
    currentQuestionNum = 0;
    incorrectVal = 0;
    timerVal = 0;
    correctVal = 0;
    SetLabelText(q_Score_Text, LocalDigitsOf(gameTranslations, ScoreLabelText(0, 0)));
    // A clock still running from an earlier start would keep counting beside
    // the new one, out of reach of StopTimer: it stops first.
    StopTimer();
    timerIE = StartRoutine(startTimer());
}

}  // namespace residue
