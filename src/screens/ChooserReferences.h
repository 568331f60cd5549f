/*
 * Groups raw pointers to the chooser's scene objects and holds no logic. The pointers start null
 * and the tab lists empty, so they must be filled before use.
 */
#pragma once

// The quiz-type chooser's scene references (screen 2).

#include <vector>

#include "platform/Scene.h"

namespace residue {

struct ChooserReferences {
    SceneObject* m2_Content = nullptr;
    SceneObject* m2_Scroller_Questions = nullptr;
    SceneObject* m2_Scroller_Answers = nullptr;
    std::vector<SceneObject*> m2_Scroller_Questions_Tabs;
    std::vector<SceneObject*> m2_Scroller_Answer_Tabs;
    SceneObject* m2_Continue_Button = nullptr;
    SceneObject* m2_highScore_Text = nullptr;
    SceneObject* m2_highScore_Time_Text = nullptr;
    SceneObject* m2_Trophy = nullptr;
};

}  // namespace residue
