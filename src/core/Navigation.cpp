// Showing a screen, the back navigation and the handlers of the main
// navigation buttons.

#include "core/GameController.h"

namespace residue {

void GameController::ShowMenu(int menuNum, bool isStartUp) {
    if (isShowingAminoAcidInfo) ClickMoreInfoButtonCancel();
    for (SceneObject* canvas : menuCanvases) canvas->canvas()->SetEnabled(false);

    currentMenu = menuNum;
    switch (menuNum) {
        case 0:
            quiz->canvas()->SetEnabled(true);
            backButton->SetActive(true);
            settingsButton->SetActive(false);
            isQuizRunning = true;
            break;
        case 1:
            menu1->canvas()->SetEnabled(true);
            backButton->SetActive(false);
            isQuizRunning = false;
            ShowRateApp();
            settingsButton->SetActive(true);
            break;
        case 2:
            UpdateHighScoreString_Menu2();
            menu2->canvas()->SetEnabled(true);
            backButton->SetActive(true);
            settingsButton->SetActive(true);
            isQuizRunning = false;
            break;
        case 3:
            UpdateHighScores_Menu3();
            UpdateAllAminoAcidActivity();
            menu3->canvas()->SetEnabled(true);
            backButton->SetActive(true);
            // The panel is shared by screens 3 and 4 and is drawn within the one shown.
            m3_AminoAcidInfo->SetParent(menu3, true);
            settingsButton->SetActive(true);
            isQuizRunning = false;
            break;
        case 4:
            menu4->canvas()->SetEnabled(true);
            backButton->SetActive(true);
            m3_AminoAcidInfo->SetParent(menu4, true);
            settingsButton->SetActive(true);
            isQuizRunning = false;
            break;
        case 5:
            menu5->canvas()->SetEnabled(true);
            backButton->SetActive(true);
            settingsButton->SetActive(false);
            isQuizRunning = false;
            break;
        case 7:
            menu7->canvas()->SetEnabled(true);
            backButton->SetActive(true);
            m7_Settings_Privacy->SetActive(false);
            settingsButton->SetActive(false);
            isQuizRunning = false;
            break;
        default:
            break;  // no such screen: none is shown
    }

    if (!isStartUp) StartRoutine(MenuButtonTransitionIn());
}

namespace {

// Where the back button leads from each screen; the title screen has no way back.
int BackTarget(int currentMenu, int menuPriorToClickingSettings) {
    switch (currentMenu) {
        case 0: return 3;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5: return 7;
        case 7: return menuPriorToClickingSettings;
        default: return -1;
    }
}

}  // namespace

void GameController::ClickBackButton() {
    if (!canClickBackButton) return;
    PlayBackButtonAudio();
    StartRoutine(ClickSmallButtonLerp(*backButton, 0.75f, 6.0f));

    const int target = BackTarget(currentMenu, menuPriorToClickingSettings);
    if (target < 0) return;
    if (currentMenu == 0) timerIE.Stop();
    ShowMenu(target, false);
}

void GameController::Click_Settings_Button() {
    if (!canClickSettingsButton) return;
    menuPriorToClickingSettings = currentMenu;
    PlayChangeMenuAudio();
    ShowMenu(7, false);
}

void GameController::ClickStart_Menu1() { StartRoutine(ClickStart_Menu1_IE()); }

void GameController::ClickStart_Menu2() { StartRoutine(ClickStart_Menu2_IE()); }

void GameController::ClickStartButton() {
    if (!canClickMoreInfoButton) return;
    StartRoutine(ClickStart_Menu3_IE());
}

Routine GameController::ClickStart_Menu1_IE() {
    PlayChangeMenuAudio();
    co_await MenuButtonTransitionOut(*m1_Start);
    ShowMenu(2, false);
}

Routine GameController::ClickStart_Menu2_IE() {
    PlayChangeMenuAudio();
    co_await MenuButtonTransitionOut(*m2_Continue_Button);
    SetQuizParameters();
    ShowMenu(3, false);
}

Routine GameController::ClickStart_Menu3_IE() {
    PlayChangeMenuAudio();
    if (currentMenu == 4)
        co_await MenuButtonTransitionOut(*m4_Button_Restart);
    else if (currentMenu == 3)
        co_await MenuButtonTransitionOut(*m3_StartQuiz_Button);
    StartMultipleChoiceQuiz();
}

void GameController::PlayChangeMenuAudio() {
    if (isSoundOn && changeMenuAudioSource) changeMenuAudioSource->Play();
}

void GameController::PlayBackButtonAudio() {
    if (isSoundOn && backButtonAudioSource) backButtonAudioSource->Play();
}

}  // namespace residue
