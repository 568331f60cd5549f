// Running a quiz: its start, each new question sliding in, a tap on an option
// judged and answered with sound, tint, bounce or shake, the answer recorded,
// the score counted, and the end of the quiz on the results screen.

#include <algorithm>

#include "anim/Transitions.h"
#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "i18n/GameTranslations.h"
#include "quiz/AnswerJudging.h"
#include "quiz/QuizParameters.h"
#include "quiz/QuizTypes.h"
#include "quiz/ScoreText.h"

namespace residue {

namespace {
// The question box slides in from the right and out to the left, resting just left of centre.
constexpr float kQuestionBoxOffScreenX = 1400.0f;
constexpr float kQuestionBoxRestingX = -1.4f;
}  // namespace

void GameController::StartMultipleChoiceQuiz() {
    hasShownEndScoreTransition = false;
    isPracticeRound = false;
    if (IsCardRound()) {
        currentQuestionType = pairQuestionBeforeCardRound;
        currentAnswerType = pairAnswerBeforeCardRound;
        cardRound.clear();
    }
    GenerateQuestionList();
    if (isAutoPlay) {
        canClickOption = false;
        canClickBackButton = false;
        numOfQuestions = 2;
        if (autoPlayGameCount == 1) settingsButton->SetActive(false);
    } else {
        if (numOfQuestions < 1) {
            // Nothing to ask: the screen shows again, bringing back its faded button.
            if (currentMenu == kSelectionScreen || currentMenu == kResultsScreen) ShowMenu(currentMenu, false);
            return;
        }
        canClickOption = false;
        canClickBackButton = false;
        settingsButton->SetActive(false);
    }
    roundAnswers.clear();
    InitializeQuestionParameters();
    ShowFirstQuestion();
}

void GameController::ShowFirstQuestion() {
    for (FeatureModule* feature : features_) feature->RoundStarting();
    numOfMCOptions = NumOfMCOptionsFor(currentAnswerType);
    InitializeMultipleChoiceOptionPositions();
    InitializeQuestionPosition();
    AdjustMCFontSize();
    AdjustMCCorrectImageSizes();
    // A round whose answers a feature takes (typed) shows no options.
    const bool optionsAnswer = !FeatureTakesAnswers();
    if (!optionsAnswer) numOfMCOptions = 0;
    NewQuestion();
    if (optionsAnswer) StartRoutine(InitializeMultipleChoiceOptions());
    ShowMenu(kQuizScreen, false);
}

void GameController::NewQuestion() {
    // A hint helps one question only: what it took away comes back (faded
    // out with the last question's options, it fades in with the next ones).
    answerHinted = false;
    for (std::size_t k = 0; k < multipleChoiceOptions.size(); ++k) {
        if (!optionTakenAway[k]) continue;
        optionTakenAway[k] = false;
        if (Button* tappable = multipleChoiceOptions[k]->button()) tappable->SetInteractable(true);
    }
    ++currentQuestionNum;
    const int n = currentQuestionNum;
    if (n <= numOfQuestions && n <= static_cast<int>(questionListShuffled.size())) {
        if (IsCardRound()) ApplyCardRoundQuestion(n);
        question = aminoAcids[static_cast<std::size_t>(questionListShuffled[static_cast<std::size_t>(n - 1)] - 1)];
        question->mostRecentQuestionNum = n;
        ChangeDisplayedQuestion();
        for (FeatureModule* feature : features_) feature->QuestionShown();
    }
    StartRoutine(QuestionElementMoveLeft(*q_MC_Question, true, 4.0f));
    if (isAutoPlay) StartRoutine(AutoClickNextQuestion());
}

Routine GameController::QuestionElementMoveLeft(SceneObject& obj, bool isFadeIn, float speed) {
    const float y = questionBoxPositionY;
    const Vec3 from{isFadeIn ? kQuestionBoxOffScreenX : kQuestionBoxRestingX, y, 0.0f};
    const Vec3 to{isFadeIn ? kQuestionBoxRestingX : -kQuestionBoxOffScreenX, y, 0.0f};
    StartRoutine(Transitions::MoveObjectByVector(obj, from, to, speed));
    co_await NextFrame{};
}

void GameController::ClickMCButton1() { ClickMCButton(*multipleChoiceOptions[0], mcOption1); }
void GameController::ClickMCButton2() { ClickMCButton(*multipleChoiceOptions[1], mcOption2); }
void GameController::ClickMCButton3() { ClickMCButton(*multipleChoiceOptions[2], mcOption3); }
void GameController::ClickMCButton4() { ClickMCButton(*multipleChoiceOptions[3], mcOption4); }
void GameController::ClickMCButton5() { ClickMCButton(*multipleChoiceOptions[4], mcOption5); }
void GameController::ClickMCButton6() { ClickMCButton(*multipleChoiceOptions[5], mcOption6); }

void GameController::ClickMCButton(SceneObject& obj, AminoAcid* answerAminoAcid) {
    if (!canClickOption || !answerAminoAcid) return;
    answerResponseMs = ResponseMilliseconds(optionsReadyTime, platform_.clock.RealTime());
    // Until the next question is ready, no second tap and no leaving.
    canClickOption = false;
    canClickBackButton = false;
    if (!isAutoPlay) StartRoutine(Transitions::ShrinkAway(*backButton, 1.0f, 0.0f, 5.0f));
    for (FeatureModule* feature : features_) feature->AnswerGiven();
    StartRoutine(MultipleChoiceAnswerTransition(obj, *answerAminoAcid));
}

void GameController::TakeAwayOption(int slot) {
    const auto k = static_cast<std::size_t>(slot - 1);
    if (optionTakenAway[k]) return;
    optionTakenAway[k] = true;
    SceneObject& button = *multipleChoiceOptions[k];
    if (Button* tappable = button.button()) tappable->SetInteractable(false);
    StartRoutine(Transitions::FadeImageLerp(button, 1.0f, kTakenAwayOptionAlpha, 5.0f));
    StartRoutine(Transitions::FadeTextLerp(*q_MC_Options_Button_Texts[k], 1.0f, kTakenAwayOptionAlpha, 5.0f));
    if (ShowsPicture(currentAnswerType))
        StartRoutine(Transitions::FadeImageLerp(*q_MC_Options_Button_Images[k], 1.0f, kTakenAwayOptionAlpha, 5.0f));
}

Color GameController::RestingColorOf(const SceneObject& option) const {
    for (std::size_t slot = 0; slot < multipleChoiceOptions.size() && slot < multipleChoiceOptionColors.size(); ++slot)
        if (multipleChoiceOptions[slot] == &option) return multipleChoiceOptionColors[slot];
    return option.image() ? option.image()->color() : white;
}

SceneObject* GameController::MarkImageOf(const SceneObject& option) const {
    for (std::size_t slot = 0; slot < multipleChoiceOptions.size(); ++slot)
        if (multipleChoiceOptions[slot] == &option) return q_MC_Options_Correct_Images[slot];
    return nullptr;
}

Routine GameController::MultipleChoiceAnswerTransition(SceneObject& currentObj, AminoAcid& answerAminoAcid) {
    // A demonstration that ends while this answer's feedback runs still ends
    // this quiz as a demonstration quiz: no results, no best result.
    const bool isAutoPlayQuiz = isAutoPlay;
    // Cleared however the routine ends, also when it is dropped unfinished.
    struct FeedbackRunning {
        bool& flag;
        explicit FeedbackRunning(bool& f) : flag(f) { flag = true; }
        ~FeedbackRunning() { flag = false; }
    } feedbackRunning{isAnswerFeedbackRunning};

    // 1. Judge; the right option is the tapped one or the slot that holds the question.
    const AnswerVerdict verdict = JudgeAnswer(answerAminoAcid, question, ShownOptions());
    const bool isCorrect = verdict.isCorrect;
    SceneObject* endObj = &currentObj;
    if (!isCorrect && verdict.rightSlot > 0) endObj = multipleChoiceOptions[static_cast<std::size_t>(verdict.rightSlot - 1)];
    // The card's own colour, not whatever it shows now: a tint can never
    // carry over into the next question, however the frames fell.
    const Color originalCol = RestingColorOf(currentObj);
    co_await Transitions::ScaleLerp(currentObj, 1.0f, 0.8f, 5.0f);

    // 2. Count, sound and record.
    TakeAnswer(isCorrect);

    // 3. The right option's mark.
    SceneObject* correctImage = MarkImageOf(*endObj);
    SceneObject* incorrectImage = MarkImageOf(currentObj);
    const auto showMark = [this](SceneObject* mark, SpriteId picture) {
        if (!mark) return;
        mark->image()->SetEnabled(true);
        mark->image()->SetSprite(picture);
        StartRoutine(Transitions::FadeImageLerp(*mark, 0.0f, 1.0f, 4.0f));
    };
    showMark(correctImage, correctWhiteImageFadedLarge);

    SceneObject* shownMark = correctImage;
    if (isCorrect) {
        // 4. Green, and a bounce.
        StartRoutine(Transitions::ImageColorLerp(*endObj, originalCol, lightGreen, 5.0f));
        co_await Transitions::ScaleLerp(currentObj, 0.8f, 1.2f, 7.0f);
        co_await Transitions::ScaleLerp(currentObj, 1.2f, 0.9f, 7.0f);
        co_await Transitions::ScaleLerp(currentObj, 0.9f, 1.0f, 10.0f);
        co_await Seconds{0.1f};
        if (isAutoPlayQuiz) co_await AutoPlayAfterFirstAnswerFeedback();
    } else {
        // 5. The tapped option shakes in red; the right one turns green and pulses.
        showMark(incorrectImage, incorrectWhiteImageFadedLarge);
        const float z = currentObj.localEulerAngles().z;
        StartRoutine(Transitions::ShakeLerp(currentObj, z, z + 7.0f, 10.0f));
        StartRoutine(Transitions::ImageColorLerp(currentObj, originalCol, lightRed, 5.0f));
        StartRoutine(Transitions::ImageColorLerp(*endObj, originalCol, lightGreen, 5.0f));
        co_await Transitions::ScaleLerp(currentObj, 0.8f, 1.0f, 7.0f);
        co_await Transitions::ScaleLerp(*endObj, 1.0f, 1.1f, 6.0f);
        co_await Transitions::RepeatScaleLerp(*endObj, 1.1f, 0.9f, 2.0f, 2);
        co_await Transitions::ScaleLerp(*endObj, 1.1f, 1.0f, 4.0f);
        if (correctImage) StartRoutine(Transitions::FadeImageLerp(*correctImage, 1.0f, 0.0f, 5.0f));
        shownMark = incorrectImage;
    }

    // 6. Every option shrinks and fades away with the mark still shown (one a
    // hint took away, from where it stands).
    if (shownMark) StartRoutine(Transitions::FadeImageLerp(*shownMark, 1.0f, 0.0f, 5.0f));
    for (int i = 0; i < std::min(numOfMCOptions, 6); ++i) {
        const auto k = static_cast<std::size_t>(i);
        SceneObject& button = *multipleChoiceOptions[k];
        const float from = optionTakenAway[k] ? kTakenAwayOptionAlpha : 1.0f;
        StartRoutine(Transitions::ShrinkAway(button, 1.0f, 0.75f, 5.0f));
        StartRoutine(Transitions::FadeTextLerp(*q_MC_Options_Button_Texts[k], from, 0.0f, 7.0f));
        StartRoutine(Transitions::FadeImageLerp(button, from, 0.0f, 5.0f));
        if (ShowsPicture(currentAnswerType))
            StartRoutine(Transitions::FadeImageLerp(*q_MC_Options_Button_Images[k], from, 0.0f, 5.0f));
    }
    co_await Seconds{0.2f};

    // 7. The question slides out; the tinted buttons take their own colour back,
    // transparent, for the next entrance to fade in.
    // As steps, so that a fade still running on a card (it may end in this
    // very frame) is overtaken and never writes its tint back.
    StartRoutine(QuestionElementMoveLeft(*q_MC_Question, false, 4.0f));
    StartRoutine(Transitions::SetImageColor(currentObj, originalCol.WithAlpha(0.0f)));
    StartRoutine(Transitions::SetImageColor(*endObj, RestingColorOf(*endObj).WithAlpha(0.0f)));
    co_await Seconds{0.3f};

    co_await NextQuestionOrResults(isAutoPlayQuiz);
}

Routine GameController::NextQuestionOrResults(bool isAutoPlayQuiz) {
    // 8. The next question, or the end.
    if (currentQuestionNum != numOfQuestions) {
        NewQuestion();
        co_await Seconds{0.1f};
        if (!FeatureTakesAnswers()) StartRoutine(InitializeMultipleChoiceOptions());
        co_return;
    }
    StopTimer();
    co_await Seconds{0.1f};

    // 9. The results, unless the demonstration plays. A practice round keeps
    // the best result and the count of finished quizzes as they were.
    if (isAutoPlayQuiz) co_return;
    if (IsCardRound()) {
        SetCardRoundEndScoreText();
        UpdatePracticeEndAminoAcidBoxes();
    } else if (isPracticeRound) {
        SetPracticeEndScoreText();
        UpdatePracticeEndAminoAcidBoxes();
    } else {
        CheckAndUpdateHighScore();
        UpdateEndAminoAcidBoxes();
        IncreaseNumOfGamesPlayed();
    }
    UpdateRecap();
    ShowMenu(kResultsScreen, false);
    canClickBackButton = true;
}

void GameController::TakeAnswer(bool isCorrect) {
    UpdateScore(isCorrect);
    PlayAnswerFeedbackAudio(isCorrect);
    UpdatePreviousAnswersScores(isCorrect);
    NoteRoundAnswer(isCorrect);
}

void GameController::UpdateScore(bool isCorrect) {
    if (isCorrect)
        ++correctVal;
    else
        ++incorrectVal;
    q_Score_Text->text()->SetText(LocalDigitsOf(gameTranslations, ScoreLabelText(correctVal, incorrectVal)));
}

}  // namespace residue
