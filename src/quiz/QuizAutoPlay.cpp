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
    // Slow frames can leave the options still coming in: the tap waits for
    // them, as a tap that found them closed would be lost and the demonstration stall.
    while (!canClickOption && isAutoPlay) co_await NextFrame{};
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
    // The quiz's second answer: the next step follows, never before this
    // answer's feedback has ended (slow frames stretch it), or the next quiz
    // would start under it and lose a question and its screenshot.
    autoPlayQuestionCount = 0;
    ++autoPlayGameCount;
    co_await Seconds{kNextGameSeconds};
    while (isAnswerFeedbackRunning) co_await NextFrame{};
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
