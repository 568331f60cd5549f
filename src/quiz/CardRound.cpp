// A round of questions that a feature module chose (the review), each with
// its own question and answer type: the quiz run asks them in the order
// given, laying out the quiz screen for each question's pair, and the round
// ends on the results like a practice round, keeping no best result.

#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "i18n/GameTranslations.h"
#include "quiz/QuizParameters.h"
#include "quiz/ScoreText.h"

namespace residue {

void GameController::StartCardRound(std::vector<RoundQuestion> questions, RoundKind kind) {
    std::erase_if(questions, [&](const RoundQuestion& q) {
        return q.catalogueNumber < 1 || q.catalogueNumber > static_cast<int>(aminoAcids.size()) ||
               q.questionType == q.answerType;
    });
    if (questions.empty()) return;
    if (!IsCardRound()) {
        pairQuestionBeforeCardRound = currentQuestionType;
        pairAnswerBeforeCardRound = currentAnswerType;
    }
    hasShownEndScoreTransition = false;
    isPracticeRound = false;
    cardRound = std::move(questions);
    cardRoundKind = kind;
    // The other options may be any amino acid, whatever a quiz's selection holds.
    questionList.clear();
    notQuestionList.clear();
    for (int number = 1; number <= static_cast<int>(aminoAcids.size()); ++number) questionList.push_back(number);
    canClickOption = false;
    canClickBackButton = false;
    settingsButton->SetActive(false);
    roundAnswers.clear();
    InitializeQuestionParameters();
    numOfQuestions = static_cast<int>(cardRound.size());
    ApplyCardRoundQuestion(1);
    ShowFirstQuestion();
}

void GameController::ApplyCardRoundQuestion(int n) {
    if (n < 1 || n > static_cast<int>(cardRound.size())) return;
    const RoundQuestion& q = cardRound[static_cast<std::size_t>(n - 1)];
    currentQuestionType = q.questionType;
    currentAnswerType = q.answerType;
    const FeatureModule* owner = QuestionOwner();
    numOfMCOptions = owner ? owner->OptionCount() : NumOfMCOptionsFor(currentAnswerType);
    InitializeMultipleChoiceOptionPositions();
    InitializeQuestionPosition();
    AdjustMCFontSize();
    AdjustMCCorrectImageSizes();
}

void GameController::SetCardRoundEndScoreText() {
    const FeatureModule* owner = QuestionOwner();
    const std::string ownTitle = owner ? owner->RoundTitle() : std::string();
    // The learner's own pair again, for the screens that read it.
    currentQuestionType = pairQuestionBeforeCardRound;
    currentAnswerType = pairAnswerBeforeCardRound;
    isNewHighScore = false;
    _isPerfectScore = incorrectVal == 0;
    // A module's own round names itself; a review says it is one.
    const std::string_view line = !ownTitle.empty()    ? std::string_view(ownTitle)
                                  : gameTranslations ? std::string_view(gameTranslations->CurrentOrEnglish().reviewRound)
                                                     : "";
    m4_EndScore_Text->text()->SetText(LocalDigitsOf(gameTranslations, EndScoreText(correctVal, incorrectVal, line)));
}

}  // namespace residue
