// Operations of screens whose behaviour is built in later steps. The
// navigation already calls them where it must; until each feature lands its
// operation leaves everything as it is. Remove an entry here when its real
// definition is added in its own subsystem.

#include "core/GameController.h"

namespace residue {

void GameController::StartMultipleChoiceQuiz() {}
void GameController::EndScoreTransition() {}
void GameController::ClickMCButton1() {}
void GameController::ClickMCButton2() {}
void GameController::ClickMCButton3() {}
void GameController::ClickMCButton4() {}
void GameController::ClickMCButton5() {}
void GameController::ClickMCButton6() {}
void GameController::ClickAutoPlay(bool) {}
// The results text lands with the end-of-quiz screen.
void GameController::SetEndScoreText() {}

}  // namespace residue
