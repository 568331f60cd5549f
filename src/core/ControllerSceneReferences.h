/*
 * Joins the separate groups of scene references by inheritance into one base for GameController,
 * so that code there writes m1_Start or backButton without naming a group.
 */
#pragma once

// Every scene reference the controller holds, grouped by screen.

#include "core/AppReferences.h"
#include "i18n/LanguageChooserReferences.h"
#include "quiz/QuizScreenReferences.h"
#include "quiz/RecapReferences.h"
#include "quiz/ResultsScreenReferences.h"
#include "screens/ChooserReferences.h"
#include "screens/ProgressMapReferences.h"
#include "screens/SelectionScreenReferences.h"
#include "sound/SettingsScreenReferences.h"

namespace residue {

// Adds no members of its own. A field name must be unique across these bases and the controller's
// other state structs, since an unqualified use of a name found in two of them is ambiguous.
struct ControllerSceneReferences : AppReferences,
                                   ScreenCanvases,
                                   TitleScreenReferences,
                                   ChooserReferences,
                                   SelectionScreenReferences,
                                   QuizScreenReferences,
                                   ResultsScreenReferences,
                                   RecapReferences,
                                   LanguageChooserReferences,
                                   SettingsScreenReferences,
                                   ProgressMapReferences {};

}  // namespace residue
