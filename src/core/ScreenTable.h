#pragma once

// The facts of every screen in one table: its canvas, which of the shared back
// and settings buttons it shows, whether the quiz runs, the steps run when it
// is shown, where the back button leads and how its main button comes in.
// ShowMenu, the back navigation and MenuButtonTransitionIn read it.

#include <array>

#include "core/GameController.h"
#include "core/ScreenNumbers.h"

namespace residue {

// Back targets besides a screen number.
inline constexpr int kNoWayBack = -1;             // back only plays its sound and press
inline constexpr int kScreenBeforeSettings = -2;  // menuPriorToClickingSettings

// How a screen's main button comes in when the screen is shown.
enum class Entrance {
    None,
    Fade,            // fades and grows in
    FadeUnlessDemo,  // the same, but the demonstration leaves the button as it is
    ShowAndFade,     // shown first (it may have been hidden), then fades in
    FadeOrResults,   // fades in, except after a quiz: the results sequence brings it in
};

// A step a screen runs when it is shown; the table names it, the controller runs it.
using EntryStep = void (GameController::*)();

struct ScreenRow {
    int number;
    SceneObject* GameController::*canvas;
    bool backButtonShown;
    bool settingsButtonShown;
    bool quizRunning;
    // ShowMenu runs: stepsBeforeShowing, enables the canvas, sets the back
    // button, stepsAfterShowing, sets the settings button and the quiz flag.
    std::array<EntryStep, 2> stepsBeforeShowing;
    std::array<EntryStep, 1> stepsAfterShowing;
    int backTarget;
    bool backStopsQuizClock;
    Entrance entrance;
    SceneObject* GameController::*mainButton;  // null: no main button
};

inline constexpr std::array<ScreenRow, 7> kScreens{{
    {.number = kQuizScreen,
     .canvas = &GameController::quiz,
     .backButtonShown = true,
     .settingsButtonShown = false,
     .quizRunning = true,
     .stepsBeforeShowing = {},
     .stepsAfterShowing = {},
     .backTarget = kSelectionScreen,
     .backStopsQuizClock = true,
     .entrance = Entrance::None,
     .mainButton = nullptr},
    {.number = kTitleScreen,
     .canvas = &GameController::menu1,
     .backButtonShown = false,
     .settingsButtonShown = true,
     .quizRunning = false,
     .stepsBeforeShowing = {},
     .stepsAfterShowing = {&GameController::ShowRateApp},
     .backTarget = kNoWayBack,
     .backStopsQuizClock = false,
     .entrance = Entrance::FadeUnlessDemo,
     .mainButton = &GameController::m1_Start},
    {.number = kChooserScreen,
     .canvas = &GameController::menu2,
     .backButtonShown = true,
     .settingsButtonShown = true,
     .quizRunning = false,
     .stepsBeforeShowing = {&GameController::UpdateHighScoreString_Menu2},
     .stepsAfterShowing = {},
     .backTarget = kTitleScreen,
     .backStopsQuizClock = false,
     .entrance = Entrance::ShowAndFade,
     .mainButton = &GameController::m2_Continue_Button},
    {.number = kSelectionScreen,
     .canvas = &GameController::menu3,
     .backButtonShown = true,
     .settingsButtonShown = true,
     .quizRunning = false,
     .stepsBeforeShowing = {&GameController::UpdateHighScores_Menu3, &GameController::UpdateAllAminoAcidActivity},
     .stepsAfterShowing = {&GameController::MoveAminoAcidInfoToShownScreen},
     .backTarget = kChooserScreen,
     .backStopsQuizClock = false,
     .entrance = Entrance::Fade,
     .mainButton = &GameController::m3_StartQuiz_Button},
    {.number = kResultsScreen,
     .canvas = &GameController::menu4,
     .backButtonShown = true,
     .settingsButtonShown = true,
     .quizRunning = false,
     .stepsBeforeShowing = {},
     .stepsAfterShowing = {&GameController::MoveAminoAcidInfoToShownScreen},
     .backTarget = kSelectionScreen,
     .backStopsQuizClock = false,
     .entrance = Entrance::FadeOrResults,
     .mainButton = &GameController::m4_Button_Restart},
    {.number = kLanguageChooserScreen,
     .canvas = &GameController::menu5,
     .backButtonShown = true,
     .settingsButtonShown = false,
     .quizRunning = false,
     .stepsBeforeShowing = {},
     .stepsAfterShowing = {},
     .backTarget = kSettingsScreen,
     .backStopsQuizClock = false,
     .entrance = Entrance::Fade,
     .mainButton = &GameController::m5_Confirm_Button},
    {.number = kSettingsScreen,
     .canvas = &GameController::menu7,
     .backButtonShown = true,
     .settingsButtonShown = false,
     .quizRunning = false,
     .stepsBeforeShowing = {},
     .stepsAfterShowing = {&GameController::HideSettingsPrivacy},
     .backTarget = kScreenBeforeSettings,
     .backStopsQuizClock = false,
     .entrance = Entrance::None,
     .mainButton = nullptr},
}};

// The row of a screen number; null for a number that is no screen.
constexpr const ScreenRow* FindScreen(int number) {
    for (const ScreenRow& row : kScreens)
        if (row.number == number) return &row;
    return nullptr;
}

// How many rows carry a screen number. Counted, not compared by address: the
// undefined-behaviour sanitizer's pointer checks keep pointer comparisons out
// of constant expressions.
constexpr int RowsNumbered(int number) {
    int count = 0;
    for (const ScreenRow& row : kScreens)
        if (row.number == number) ++count;
    return count;
}

// The table's own consistency, checked when it is compiled.
constexpr bool EveryRowIsConsistent() {
    for (const ScreenRow& row : kScreens) {
        if (RowsNumbered(row.number) != 1 || row.canvas == nullptr) return false;  // numbers unique
        const bool knownTarget = row.backTarget == kNoWayBack || row.backTarget == kScreenBeforeSettings ||
                                 RowsNumbered(row.backTarget) == 1;
        if (!knownTarget) return false;
        if (row.entrance != Entrance::None && row.mainButton == nullptr) return false;
        // Back from settings returns where settings was opened; settings itself must not be one of those.
        if (row.backTarget == kScreenBeforeSettings && row.settingsButtonShown) return false;
    }
    return true;
}
static_assert(EveryRowIsConsistent());

}  // namespace residue
