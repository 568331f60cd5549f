// The recap beside the results: the accuracy and best streak of the quiz or
// practice round just finished, and which amino acids were right first time
// and which are to keep practising, by name in the current language. Its
// entrance runs beside the results' own: hidden while the score springs in,
// it fades in with the boxes, and the practice button comes in with restart.

#include <string>

#include "anim/Transitions.h"
#include "core/GameController.h"
#include "i18n/GameTranslations.h"
#include "quiz/Recap.h"

namespace residue {

namespace {

void SetLabel(SceneObject* object, const std::string& text) {
    if (object && object->text()) object->text()->SetText(text);
}

// When the results' boxes start to fade in: after the score's spring
// (0.175 s, then about 0.25 + 0.125 s of scaling, then 0.25 s).
constexpr float kRecapFadeInDelay = 0.8f;
// And when the restart button comes in after them.
constexpr float kPracticeButtonDelay = 0.35f;

}  // namespace

void GameController::UpdateRecap() {
    const RoundRecap recap = MakeRoundRecap(roundAnswers);
    SetLabel(m4_Recap_Accuracy_Value, AccuracyText(recap));
    SetLabel(m4_Recap_BestStreak_Value, std::to_string(recap.bestStreak));
    if (gameTranslations && gameTranslations->currentLanguage) {
        const Language& language = *gameTranslations->currentLanguage;
        SetLabel(m4_Recap_Lists_Text,
                 RecapListsText(language.rightFirstTime, gameTranslations->AminoAcidNameList(recap.rightFirstTime),
                                language.keepPractising, gameTranslations->AminoAcidNameList(recap.neededPractice)));
        // Shaped Arabic comes in lines of its own; every other language wraps.
        m4_Recap_Lists_Text->text()->SetWordWrap(&language != &gameTranslations->arabic);
    }
    m4_Button_Practice->SetActive(!recap.neededPractice.empty());
}

Routine GameController::RecapTransition() {
    for (Image* image : m4_Recap->ImagesInChildren(true)) image->SetColor(image->color().WithAlpha(0.0f));
    for (TextLabel* label : m4_Recap->TextsInChildren(true)) label->SetColor(label->color().WithAlpha(0.0f));
    m4_Button_Practice->SetLocalScale({0.0f, 0.0f, 0.0f});
    co_await Seconds{kRecapFadeInDelay};

    for (Image* image : m4_Recap->ImagesInChildren(true))
        StartRoutine(Transitions::FadeImageLerp(image->owner(), 0.0f, 1.0f, 2.0f));
    for (TextLabel* label : m4_Recap->TextsInChildren(true))
        StartRoutine(Transitions::FadeTextLerp(label->owner(), 0.0f, 1.0f, 2.0f));
    co_await Seconds{kPracticeButtonDelay};
    if (m4_Button_Practice->activeSelf()) co_await MenuButtonFade(*m4_Button_Practice, true, true);
}

}  // namespace residue
