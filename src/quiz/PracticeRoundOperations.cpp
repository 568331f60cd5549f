// Practising the mistakes from the results screen: the practice button, the
// start of a round of the amino acids answered wrong, each wrong answer in the
// round asked again at its end, and the round's own results text and boxes.

#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "i18n/GameTranslations.h"
#include "quiz/Recap.h"
#include "quiz/ScoreText.h"

namespace residue {

namespace {

bool IsInteractable(const SceneObject* object) {
    const Button* button = object ? object->button() : nullptr;
    return button && button->interactable();
}

}  // namespace

void GameController::ClickPracticeMistakes() {
    // Not while the information panel is open or opening, nor while the
    // restart button is leaving: only one of the two may start a quiz.
    if (!canClickMoreInfoButton || currentMenu != kResultsScreen || IsCardRound()) return;
    if (!IsInteractable(m4_Button_Restart) || MistakesOf(roundAnswers).empty()) return;
    StartRoutine(ClickPracticeMistakes_IE());
}

Routine GameController::ClickPracticeMistakes_IE() {
    PlayChangeMenuAudio();
    Button* restart = m4_Button_Restart->button();
    restart->SetInteractable(false);
    co_await MenuButtonTransitionOut(*m4_Button_Practice);
    restart->SetInteractable(true);
    // Left meanwhile (the back button): no round starts on another screen.
    if (currentMenu == kResultsScreen) StartPracticeRound();
}

void GameController::StartPracticeRound() {
    std::vector<int> mistakes = MistakesOf(roundAnswers);
    if (mistakes.empty()) return;
    hasShownEndScoreTransition = false;
    // The options come from the pair's selection, as in the quiz just played.
    GenerateQuestionList();
    canClickOption = false;
    canClickBackButton = false;
    settingsButton->SetActive(false);
    isPracticeRound = true;
    practiceQuestions = std::move(mistakes);
    roundAnswers.clear();
    InitializeQuestionParameters();
    numOfQuestions = static_cast<int>(questionListShuffled.size());
    ShowFirstQuestion();
}

void GameController::NoteRoundAnswer(bool isCorrect) {
    const int n = currentQuestionNum;
    if (n < 1 || n > static_cast<int>(questionListShuffled.size())) return;
    const RoundAnswer answer{questionListShuffled[static_cast<std::size_t>(n - 1)], isCorrect, answerHinted};
    roundAnswers.push_back(answer);
    if (isPracticeRound && AskAgainIfWrong(questionListShuffled, answer)) ++numOfQuestions;
}

void GameController::SetPracticeEndScoreText() {
    isNewHighScore = false;
    _isPerfectScore = incorrectVal == 0;
    const std::string_view practiceLine =
        gameTranslations ? std::string_view(gameTranslations->CurrentOrEnglish().practiceRound) : "";
    m4_EndScore_Text->text()->SetText(LocalDigitsOf(gameTranslations, EndScoreText(correctVal, incorrectVal, practiceLine)));
}

void GameController::UpdatePracticeEndAminoAcidBoxes() {
    // A practised amino acid counts as right when its first question in the
    // round was answered right, with a hint or without.
    const RoundRecap recap = MakeRoundRecap(roundAnswers);
    std::vector<std::optional<bool>> results(aminoAcids.size());
    const auto mark = [&](const std::vector<int>& numbers, bool right) {
        for (int number : numbers)
            if (number >= 1 && number <= static_cast<int>(results.size()))
                results[static_cast<std::size_t>(number - 1)] = right;
    };
    mark(recap.rightFirstTime, true);
    mark(recap.neededPractice, false);
    mark(recap.rightWithHint, true);
    FillEndAminoAcidBoxes(results);
}

}  // namespace residue
