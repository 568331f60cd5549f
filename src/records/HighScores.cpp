// Best results: the end-of-quiz comparison and the chooser's best-result line.

#include "core/GameController.h"
#include "quiz/QuizParameters.h"
#include "records/HighScore.h"
#include "records/StoreKeys.h"

namespace residue {

std::string GameController::GetHighScoreString(std::string_view key) const {
    return residue::GetHighScoreString(platform_.store, key);
}

void GameController::SetNewHighScore() {
    platform_.store.SetString(GetPreviousHighScoreKey(), FormatHighScore({correctVal, incorrectVal, timerVal}));
}

void GameController::CheckAndUpdateHighScore() {
    const HighScore stored = ParseHighScoreString(GetHighScoreString(GetPreviousHighScoreKey()));
    isNewHighScore = false;
    _isPerfectScore = incorrectVal == 0;
    if (IsNewHighScore(stored, correctVal, timerVal)) {
        SetNewHighScore();
        isNewHighScore = true;
    }
    SetEndScoreText();
}

std::string GameController::GetHighScoreString_Menu2() const {
    const std::string_view questionType = PageNumToParamaterType(CurrentScrollerPage(*m2_Scroller_Questions));
    const std::string_view answerType = PageNumToParamaterType(CurrentScrollerPage(*m2_Scroller_Answers));
    // Equal types are no pair: a record an earlier version may have left under such a key is not shown.
    if (questionType == answerType) return "";
    return GetHighScoreString(HighScoreKey(questionType, answerType));
}

void GameController::UpdateHighScoreString_Menu2() {
    const HighScoreLine line = MakeHighScoreLine(ParseHighScoreString(GetHighScoreString_Menu2()));
    if (TextLabel* score = m2_highScore_Text->text()) score->SetText(line.score);
    if (TextLabel* time = m2_highScore_Time_Text->text()) time->SetText(line.time);
    m2_Trophy->SetActive(line.hasResult);
}

}  // namespace residue
