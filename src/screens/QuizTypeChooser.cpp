// The quiz-type chooser (screen 2): it reopens on the pair last started and
// never lets a quiz start with the same type for questions and answers.

#include "core/GameController.h"
#include "quiz/QuizParameters.h"
#include "records/StoreKeys.h"

namespace residue {

Routine GameController::ShowPreviousQuestionAnswerConfig_IE() {
    co_await NextFrame{};
    KeyValueStore& store = platform_.store;
    int questionPage = 0;
    if (store.HasKey(keys::kCurrentQuestionType)) {
        currentQuestionType = store.GetString(keys::kCurrentQuestionType);
        questionPage = ParamaterTypeToPageNum(currentQuestionType, 0);
    }
    int answerPage = 1;
    if (store.HasKey(keys::kCurrentAnswerType)) {
        currentAnswerType = store.GetString(keys::kCurrentAnswerType);
        answerPage = ParamaterTypeToPageNum(currentAnswerType, 1);
    }
    JumpChooserPagers(questionPage, answerPage);
}

void GameController::JumpChooserPagers(int questionPage, int answerPage) {
    // An instant, silent jump, arrows set for the pages.
    ScrollSnapRect& questions = *ScrollerOf(*m2_Scroller_Questions);
    questions.SetPage(questionPage);
    questions.UpdatePrevNextButtons(questionPage);
    ScrollSnapRect& answers = *ScrollerOf(*m2_Scroller_Answers);
    answers.SetPage(answerPage);
    answers.UpdatePrevNextButtons(answerPage);
}

void GameController::LockChooserPagers(bool locked) {
    for (SceneObject* pager : {m2_Scroller_Questions, m2_Scroller_Answers})
        if (ScrollSnapRect* scroller = pager ? ScrollerOf(*pager) : nullptr) scroller->SetInputLocked(locked);
}

bool GameController::AutoChangeAnswerOptionMenu2() {
    ScrollSnapRect& answers = *ScrollerOf(*m2_Scroller_Answers);
    const int q = CurrentScrollerPage(*m2_Scroller_Questions);
    const int a = answers._currentPage;
    const int n = static_cast<int>(m2_Scroller_Answer_Tabs.size());
    if (q != a) return false;
    // Equal types move the answer on by one page, or back from the last page.
    if (q != 0 && q == n - 1)
        answers.PreviousScreen();
    else
        answers.NextScreen();
    return true;
}

}  // namespace residue
