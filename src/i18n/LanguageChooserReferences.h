#pragma once

// The language chooser's scene references (screen 5).

#include <array>

#include "i18n/LanguageTable.h"
#include "platform/Scene.h"

namespace residue {

struct LanguageChooserReferences {
    SceneObject* m5_Content = nullptr;
    SceneObject* m5_Confirm_Button = nullptr;
    // The 22 language buttons in kLanguageButtonNames order; bound by GameTranslations::Start.
    std::array<SceneObject*, kLanguageCount> languageButtons{};
};

}  // namespace residue
