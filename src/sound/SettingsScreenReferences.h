#pragma once

// The settings screen's scene references (screen 7).

#include "platform/Scene.h"

namespace residue {

struct SettingsScreenReferences {
    SceneObject* m7_Content = nullptr;
    SceneObject* m7_Button_ChangeLanguage = nullptr;
    SceneObject* m7_Button_Sound_On = nullptr;
    SceneObject* m7_Button_Sound_Off = nullptr;
    SceneObject* m7_Settings_Privacy = nullptr;
};

}  // namespace residue
