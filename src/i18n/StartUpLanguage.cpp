// The language's first application at start-up, with the chooser's scrollers
// laid out before it and restored to the last pair after it.

#include "core/GameController.h"
#include "i18n/GameTranslations.h"

namespace residue {

Routine GameController::ChangeLanguageAndInitializeScrollers() {
    // One frame after the start step, so that every component has started.
    co_await NextFrame{};
    ScrollerOf(*m2_Scroller_Answers)->DelayedStart();
    ScrollerOf(*m2_Scroller_Questions)->DelayedStart();
    if (gameTranslations) gameTranslations->ChangeLanguage(_currentLanguage);
    for (FeatureModule* feature : features_) feature->LanguageApplied();
    co_await ShowPreviousQuestionAnswerConfig_IE();
}

}  // namespace residue
