#pragma once

// The amino acid selection screen's scene references (screen 3), with the
// information panel that screens 3 and 4 share.

#include <array>

#include "platform/Scene.h"

namespace residue {

struct SelectionScreenReferences {
    SceneObject* m3_Content = nullptr;
    SceneObject* m3_StartQuiz_Button = nullptr;
    SceneObject* m3_QuickSelect = nullptr;  // the row of quick-selection buttons
    SceneObject* m3_Notice = nullptr;       // a short line saying why a tap changed nothing
    SceneObject* m3_Notice_Text = nullptr;
    SceneObject* m3_FadeOverlay = nullptr;
    SceneObject* m3_BackFade = nullptr;
    SceneObject* m3_Title_SelectAminoAcids = nullptr;
    SceneObject* m3_GridLayoutGroup = nullptr;
    SceneObject* m3_AminoAcids_canvas = nullptr;
    SceneObject* m3_AminoAcidInfo = nullptr;
    SceneObject* m3_AminoAcidInfo_Panel = nullptr;
    SceneObject* m3_AminoAcidInfo_Cancel = nullptr;
    SceneObject* m3_AminoAcidInfo_Image = nullptr;
    SceneObject* m3_AminoAcidInfo_Name = nullptr;
    SceneObject* m3_AminoAcidInfo_1LetterCode = nullptr;
    SceneObject* m3_AminoAcidInfo_3LetterCode = nullptr;
    SceneObject* m3_AminoAcidInfo_isEssential = nullptr;
    SceneObject* m3_AminoAcidInfo_Polarity = nullptr;
    SceneObject* m3_AminoAcidInfo_Codons = nullptr;
    SceneObject* m3_AminoAcidInfo_BackFade = nullptr;
    SceneObject* m3_AminoAcidInfo_Score = nullptr;
    SceneObject* m3_AminoAcidInfo_ProgressBar_Title = nullptr;
    SceneObject* m3_AminoAcidInfo_ProgressBar = nullptr;
    std::array<SceneObject*, 10> m3_ProgressBar_Boxes{};  // box 10 first, box 1 last
};

}  // namespace residue
