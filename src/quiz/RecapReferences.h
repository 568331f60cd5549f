#pragma once

// The results screen's practice button and recap (screen 4).

#include "platform/Scene.h"

namespace residue {

struct RecapReferences {
    SceneObject* m4_Button_Practice = nullptr;
    SceneObject* m4_Recap = nullptr;        // the lists, above the results text
    SceneObject* m4_Recap_Stats = nullptr;  // accuracy and best streak, below the boxes
    SceneObject* m4_Recap_Accuracy_Value = nullptr;
    SceneObject* m4_Recap_BestStreak_Value = nullptr;
    // Right first time and to keep practising, each a heading and names.
    SceneObject* m4_Recap_Lists_Text = nullptr;
};

}  // namespace residue
