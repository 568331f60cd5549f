// Operations of screens whose behaviour is built in later steps. The
// navigation already calls them where it must; until each feature lands its
// operation leaves everything as it is. Remove an entry here when its real
// definition is added in its own subsystem.

#include "core/GameController.h"

namespace residue {

void GameController::AssignAminoAcidInfoPositions() {}
void GameController::StartMultipleChoiceQuiz() {}
void GameController::EndScoreTransition() {}
bool GameController::AutoChangeAnswerOptionMenu2() { return false; }
void GameController::ClickMoreInfoButton() {}
void GameController::ClickMCButton1() {}
void GameController::ClickMCButton2() {}
void GameController::ClickMCButton3() {}
void GameController::ClickMCButton4() {}
void GameController::ClickMCButton5() {}
void GameController::ClickMCButton6() {}
void GameController::ClickAutoPlay(bool) {}
// The results text (end-of-quiz screen) and the information panel's two
// layouts land with their screens.
void GameController::SetEndScoreText() {}
void GameController::AdjustAminoAcidInfoBoxSize(bool) {}
// Until the page scroller lands, the chooser shows its restored default pages:
// Name for questions, Structure for answers.
int GameController::CurrentScrollerPage(const SceneObject& scroller) const {
    return &scroller == m2_Scroller_Answers ? 1 : 0;
}

}  // namespace residue
