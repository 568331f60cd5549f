#pragma once

// The amino acid selection screen's scene references (screen 3), with the
// information panel that screens 3 and 4 share.

#include <array>

#include "platform/Scene.h"

namespace residue {

struct SelectionScreenReferences {
    SceneObject* m3_Content = nullptr;
    SceneObject* m3_StartQuiz_Button = nullptr;
    SceneObject* m3_FadeOverlay = nullptr;
    SceneObject* m3_BackFade = nullptr;
    SceneObject* m3_Title_SelectAminoAcids = nullptr;
    SceneObject* m3_GridLayoutGroup = nullptr;
    SceneObject* m3_AminoAcids_canvas = nullptr;
    SceneObject* m3_AminoAcidInfo = nullptr;
    std::array<SceneObject*, 10> m3_ProgressBar_Boxes{};  // box 10 first, box 1 last
};

}  // namespace residue
