// The quiz in the demonstration: every question is answered right by the
// option's own tap handler, and the first answer of each quiz is followed by
// its screenshot (screenshot mode) or, in the fourth quiz, by the recording
// marker going away (recording mode).

#include "core/GameController.h"

namespace residue {

namespace {
constexpr float kAutoAnswerSeconds = 1.5f;      // after the question is set up
constexpr float kNextGameSeconds = 1.25f;       // after the quiz's second answer
constexpr float kAfterScreenshotSeconds = 1.0f;
constexpr int kLastAutoPlayQuiz = 4;
}  // namespace

Routine GameController::AutoClickNextQuestion() {
    co_await Seconds{kAutoAnswerSeconds};
    for (int slot = 1; slot <= 6; ++slot) {
        if (question && McOption(slot) == question) {
            ClickMCButton(*multipleChoiceOptions[static_cast<std::size_t>(slot - 1)], McOption(slot));
            break;
        }
    }
    if (autoPlayQuestionCount != 1) {
        ++autoPlayQuestionCount;
        co_return;
    }
    // The quiz's second answer: the next step follows.
    autoPlayQuestionCount = 0;
    ++autoPlayGameCount;
    co_await Seconds{kNextGameSeconds};
    StartGameAutoPlay();
}

Routine GameController::AutoPlayAfterFirstAnswerFeedback() {
    // The automatic tap has counted the first answer before its feedback gets here.
    if (autoPlayQuestionCount == 1 && isTakeScreenshots) {
        AutoCaptureScreenshot(-1);
        co_await Seconds{kAfterScreenshotSeconds};
    }
    if (allowRecordings && autoPlayGameCount == kLastAutoPlayQuiz && autoPlayQuestionCount == 1)
        appPreviewRecorder->SetActive(false);
}

}  // namespace residue
