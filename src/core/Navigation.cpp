// Showing a screen, the back navigation and the handlers of the main
// navigation buttons.

#include <algorithm>
#include <span>

#include "core/GameController.h"
#include "core/ScreenTable.h"
#include "i18n/GameTranslations.h"

namespace residue {

void GameController::ShowMenu(int menuNum, bool isStartUp) {
    if (isShowingAminoAcidInfo) ClickMoreInfoButtonCancel();
    for (SceneObject* canvas : menuCanvases) canvas->canvas()->SetEnabled(false);

    currentMenu = menuNum;
    ++screensShown;
    // A number that is no screen shows none.
    if (const ScreenRow* screen = FindScreen(menuNum)) {
        const auto run = [this](std::span<const EntryStep> steps) {
            for (EntryStep step : steps)
                if (step) (this->*step)();
        };
        run(screen->stepsBeforeShowing);
        (this->*screen->canvas)->canvas()->SetEnabled(true);
        backButton->SetActive(screen->backButtonShown);
        run(screen->stepsAfterShowing);
        settingsButton->SetActive(screen->settingsButtonShown);
        isQuizRunning = screen->quizRunning;
    }
    for (FeatureModule* feature : features_) feature->ScreenShown(menuNum);

    if (!isStartUp) StartRoutine(MenuButtonTransitionIn());
}

void GameController::MoveAminoAcidInfoToShownScreen() {
    // The panel is shared by screens 3 and 4 and is drawn within the one shown.
    if (const ScreenRow* screen = FindScreen(currentMenu)) m3_AminoAcidInfo->SetParent(this->*screen->canvas, true);
}

void GameController::ClickBackButton() {
    if (!canClickBackButton) return;
    PlayBackButtonAudio();
    StartRoutine(ClickSmallButtonLerp(*backButton, 0.75f, 6.0f));

    const ScreenRow* screen = FindScreen(currentMenu);
    if (!screen || screen->backTarget == kNoWayBack) return;
    int target = screen->backTarget == kScreenBeforeSettings ? menuPriorToClickingSettings : screen->backTarget;
    // A module's round was started from the title screen, and leads back there.
    if (IsCardRound() && (currentMenu == kQuizScreen || currentMenu == kResultsScreen)) {
        target = kTitleScreen;
        currentQuestionType = pairQuestionBeforeCardRound;
        currentAnswerType = pairAnswerBeforeCardRound;
        cardRound.clear();
    }
    for (const FeatureModule* feature : features_)
        if (const std::optional<int> own = feature->BackTarget(currentMenu)) target = *own;
    if (screen->backStopsQuizClock) timerIE.Stop();
    ShowMenu(target, false);
}

void GameController::Click_Settings_Button() {
    if (!canClickSettingsButton) return;
    // Must be noted before ShowMenu overwrites currentMenu.
    menuPriorToClickingSettings = currentMenu;
    PlayChangeMenuAudio();
    ShowMenu(kSettingsScreen, false);
}

void GameController::ClickStart_Menu1() { StartRoutine(ClickStart_Menu1_IE()); }

void GameController::ClickStart_Menu2() { StartRoutine(ClickStart_Menu2_IE()); }

void GameController::ClickStartButton() {
    if (!canClickMoreInfoButton) return;
    if (IsCardRound() && currentMenu == kResultsScreen) {
        for (FeatureModule* feature : features_)
            if (feature->RestartCardRound()) return;
        return;
    }
    // With nothing selected there is nothing to ask: the button stays, gives
    // a small press and the screen says what is missing.
    const bool noneSelected =
        std::none_of(aminoAcids.begin(), aminoAcids.end(), [](const AminoAcid* aa) { return aa->isToBeTested; });
    if (currentMenu == kSelectionScreen && noneSelected && !isAutoPlay) {
        StartRoutine(ClickSmallButtonLerp(*m3_StartQuiz_Button, 0.95f, 8.0f));
        if (gameTranslations) ShowSelectionNotice(gameTranslations->CurrentOrEnglish().selectAtLeastOne);
        return;
    }
    StartRoutine(ClickStart_Menu3_IE());
}

Routine GameController::ClickStart_Menu1_IE() {
    PlayChangeMenuAudio();
    co_await MenuButtonTransitionOut(*m1_Start);
    ShowMenu(kChooserScreen, false);
}

Routine GameController::ClickStart_Menu2_IE() {
    // Once Continue is taken the pair stands: the learner can no longer turn
    // either scroller (equal types are moved apart once, by the app), and
    // leaving the screen during the wait (back, settings) cancels the move.
    const int shownBefore = screensShown;
    LockChooserPagers(true);
    PlayChangeMenuAudio();
    co_await MenuButtonTransitionOut(*m2_Continue_Button);
    LockChooserPagers(false);
    if (screensShown != shownBefore || currentMenu != kChooserScreen) co_return;
    if (!SetQuizParameters()) co_return;
    ShowMenu(kSelectionScreen, false);
}

// Serves both the restart and the start button; from another screen the quiz starts without an
// exit animation.
Routine GameController::ClickStart_Menu3_IE() {
    PlayChangeMenuAudio();
    if (currentMenu == kResultsScreen)
        co_await MenuButtonTransitionOut(*m4_Button_Restart);
    else if (currentMenu == kSelectionScreen)
        co_await MenuButtonTransitionOut(*m3_StartQuiz_Button);
    StartMultipleChoiceQuiz();
}

// Silent when sound is off or no source is set.
void GameController::PlayChangeMenuAudio() {
    if (isSoundOn && changeMenuAudioSource) changeMenuAudioSource->Play();
}

void GameController::PlayBackButtonAudio() {
    if (isSoundOn && backButtonAudioSource) backButtonAudioSource->Play();
}

}  // namespace residue
