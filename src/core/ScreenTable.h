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

namespace screen_table {
using G = GameController;
constexpr bool kShown = true;
constexpr bool kHidden = false;
}  // namespace screen_table

inline constexpr std::array<ScreenRow, 10> kScreens = [] {
    using namespace screen_table;
    return std::array<ScreenRow, 10>{{
    // screen                canvas     back     settings quiz   steps before showing                                            steps after showing                    back to                back stops the clock, entrance, main button
    {kQuizScreen,            &G::quiz,  kShown,  kHidden, true,  {},                                                             {},                                    kSelectionScreen,      true,  Entrance::None,           nullptr},
    {kTitleScreen,           &G::menu1, kHidden, kShown,  false, {},                                                             {&G::ShowRateApp},                     kNoWayBack,            false, Entrance::FadeUnlessDemo, &G::m1_Start},
    {kChooserScreen,         &G::menu2, kShown,  kShown,  false, {&G::UpdateHighScoreString_Menu2},                              {},                                    kTitleScreen,          false, Entrance::ShowAndFade,    &G::m2_Continue_Button},
    {kSelectionScreen,       &G::menu3, kShown,  kShown,  false, {&G::UpdateHighScores_Menu3, &G::UpdateAllAminoAcidActivity}, {&G::MoveAminoAcidInfoToShownScreen}, kChooserScreen,        false, Entrance::Fade,           &G::m3_StartQuiz_Button},
    {kResultsScreen,         &G::menu4, kShown,  kShown,  false, {},                                                             {&G::MoveAminoAcidInfoToShownScreen}, kSelectionScreen,      false, Entrance::FadeOrResults,  &G::m4_Button_Restart},
    {kLanguageChooserScreen, &G::menu5, kShown,  kHidden, false, {},                                                             {},                                    kSettingsScreen,       false, Entrance::Fade,           &G::m5_Confirm_Button},
    {kSettingsScreen,        &G::menu7, kShown,  kHidden, false, {},                                                             {},                                    kScreenBeforeSettings, false, Entrance::None,           nullptr},
    {kProgressMapScreen,     &G::menu8, kShown,  kShown,  false, {&G::UpdateProgressMap},                                        {},                                    kTitleScreen,          false, Entrance::None,           nullptr},
    {kStudyDeckScreen,       &G::menu9, kShown,  kShown,  false, {},                                                             {},                                    kTitleScreen,          false, Entrance::None,           nullptr},
    {kStatisticsScreen,      &G::menu10,kShown,  kShown,  false, {},                                                             {},                                    kTitleScreen,          false, Entrance::None,           nullptr},
    }};
}();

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
