#pragma once

// The results screen's scene references (screen 4).

#include "platform/Scene.h"

namespace residue {

struct ResultsScreenReferences {
    SceneObject* m4_Content = nullptr;
    SceneObject* m4_Button_Restart = nullptr;
    SceneObject* m4_BackFade = nullptr;
    SceneObject* m4_GridLayoutGroup = nullptr;
    SceneObject* m4_EndScore_Text = nullptr;
    SceneObject* m4_AminoAcids = nullptr;

    // The marks of a right and a wrong answer on the boxes.
    SpriteId correctWhiteImage = kNoSprite;
    SpriteId incorrectWhiteImage = kNoSprite;
};

}  // namespace residue
