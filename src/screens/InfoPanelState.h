#pragma once

// The state of the amino acid information panel: the button it was opened
// from and its two layouts, the large one (with the answer history) as laid
// out in the scene and the small one derived from it.

#include "platform/Math.h"
#include "platform/Scene.h"

namespace residue {

struct InfoPanelState {
    SceneObject* currentMoreInfoButton = nullptr;  // the tile button whose panel is open

    // Large layout: the outer box's size and its parts' local positions.
    Vec2 size_m3_AminoAcidInfo;
    Vec3 pos_m3_AminoAcidInfo_Cancel;
    Vec3 pos_m3_AminoAcidInfo_1LetterCode;
    Vec3 pos_m3_AminoAcidInfo_3LetterCode;
    Vec3 pos_m3_AminoAcidInfo_Name;
    Vec3 pos_m3_AminoAcidInfo_Image;
    Vec3 pos_m3_AminoAcidInfo_BackFade;

    // Small layout: shorter, the upper parts moved down to match.
    Vec2 size2_m3_AminoAcidInfo;
    Vec3 pos2_m3_AminoAcidInfo_Cancel;
    Vec3 pos2_m3_AminoAcidInfo_1LetterCode;
    Vec3 pos2_m3_AminoAcidInfo_3LetterCode;
    Vec3 pos2_m3_AminoAcidInfo_Name;
    Vec3 pos2_m3_AminoAcidInfo_Image;
    Vec3 pos2_m3_AminoAcidInfo_BackFade;
};

}  // namespace residue
