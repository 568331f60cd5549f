// Best results: the end-of-quiz comparison and the chooser's best-result line.

#include <memory>

#include "core/GameController.h"
#include "i18n/GameTranslations.h"
#include "quiz/QuizParameters.h"
#include "records/HighScore.h"
#include "records/StoreKeys.h"

namespace residue {

// The qualified name is needed: a plain GetHighScoreString would find this method first and not
// the free function.
std::string GameController::GetHighScoreString(std::string_view key) const {
    return residue::GetHighScoreString(platform_.store, key);
}

void GameController::CheckAndUpdateHighScore() {
    isNewHighScore = false;
    _isPerfectScore = incorrectVal == 0;
    // The comparison and the write are one transaction, so a best result only
    // ever improves, also with another instance finishing a quiz of the same
    // pair at the same moment. Should the store be busy, the change is run
    // again later against what it then holds; `newBest` tells what it decided.
    auto newBest = std::make_shared<bool>(false);
    platform_.store.Update([key = GetPreviousHighScoreKey(), result = HighScore{correctVal, incorrectVal, timerVal},
                            newBest](KeyValueStore& store) {
        *newBest =
            IsNewHighScore(ParseHighScoreString(residue::GetHighScoreString(store, key)), result.correct, result.seconds);
        if (*newBest) store.SetString(key, FormatHighScore(result));
    });
    isNewHighScore = *newBest;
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
    if (TextLabel* score = m2_highScore_Text->text()) score->SetText(LocalDigitsOf(gameTranslations, line.score));
    if (TextLabel* time = m2_highScore_Time_Text->text()) time->SetText(LocalDigitsOf(gameTranslations, line.time));
    m2_Trophy->SetActive(line.hasResult);
    const std::string_view questionType = PageNumToParamaterType(CurrentScrollerPage(*m2_Scroller_Questions));
    const std::string_view answerType = PageNumToParamaterType(CurrentScrollerPage(*m2_Scroller_Answers));
    for (FeatureModule* feature : features_) feature->ChooserPairShown(questionType, answerType);
}

}  // namespace residue
