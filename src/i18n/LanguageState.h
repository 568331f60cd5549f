#pragma once

// The controller's side of localisation: its localisation component and the
// language marked on the chooser.

#include "platform/Scene.h"

namespace residue {

class GameTranslations;

struct LanguageState {
    // The localisation component beside the controller (set when the app is made).
    GameTranslations* gameTranslations = nullptr;
    SceneObject* currentSelectedLanguageSquare = nullptr;
};

}  // namespace residue
