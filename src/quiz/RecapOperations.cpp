// The recap beside the results: the accuracy and best streak of the quiz or
// practice round just finished, and which amino acids were right first time
// and which are to keep practising, by name in the current language. The
// results' entrance hides it while the score springs in and fades it in with
// the boxes; the practice button comes in with restart.

#include <string>

#include "anim/Transitions.h"
#include "core/GameController.h"
#include "core/LabelText.h"
#include "i18n/GameTranslations.h"
#include "quiz/Recap.h"

namespace residue {

namespace {


// The speeds at which the results' boxes and main buttons fade in.
constexpr float kBoxesFadeSpeed = 2.0f;
constexpr float kMainButtonFadeSpeed = 4.0f;

}  // namespace

void GameController::UpdateRecap() {
    const RoundRecap recap = MakeRoundRecap(roundAnswers);
    SetLabelText(m4_Recap_Accuracy_Value, LocalDigitsOf(gameTranslations, AccuracyText(recap)));
    SetLabelText(m4_Recap_BestStreak_Value, LocalDigitsOf(gameTranslations, std::to_string(recap.bestStreak)));
    if (gameTranslations && gameTranslations->currentLanguage) {
        const Language& language = *gameTranslations->currentLanguage;
        SetLabelText(m4_Recap_Lists_Text,
                 RecapListsText(language.rightFirstTime, gameTranslations->AminoAcidNameList(recap.rightFirstTime),
                                language.keepPractising, gameTranslations->AminoAcidNameList(recap.neededPractice)));
        // Shaped Arabic comes in lines of its own; every other language wraps.
        m4_Recap_Lists_Text->text()->SetWordWrap(&language != &gameTranslations->arabic);
    }
    // A review's mistakes come back through the review's own schedule.
    m4_Button_Practice->SetActive(!recap.neededPractice.empty() && !IsCardRound());
}

void GameController::HideRecap() {
    for (SceneObject* part : {m4_Recap, m4_Recap_Stats, m4_Button_Practice}) {
        for (Image* image : part->ImagesInChildren(true)) image->SetColor(image->color().WithAlpha(0.0f));
        for (TextLabel* label : part->TextsInChildren(true)) label->SetColor(label->color().WithAlpha(0.0f));
    }
    m4_Button_Practice->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void GameController::FadeInRecap() {
    FadeInParts(*m4_Recap, kBoxesFadeSpeed);
    FadeInParts(*m4_Recap_Stats, kBoxesFadeSpeed);
}

Routine GameController::PracticeButtonFadeIn() {
    // Hidden parts too: the information panel may hide the button for a
    // moment and show it again.
    FadeInParts(*m4_Button_Practice, kMainButtonFadeSpeed);
    co_await Transitions::GrowIn(*m4_Button_Practice, 0.4f, 1.0f, kMainButtonFadeSpeed);
}

void GameController::FadeInParts(SceneObject& part, float speed) {
    for (Image* image : part.ImagesInChildren(true))
        StartRoutine(Transitions::FadeImageLerp(image->owner(), 0.0f, 1.0f, speed));
    for (TextLabel* label : part.TextsInChildren(true))
        StartRoutine(Transitions::FadeTextLerp(label->owner(), 0.0f, 1.0f, speed));
}

}  // namespace residue
