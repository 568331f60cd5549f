#pragma once

// The state of the amino acid information panel: the button it was opened
// from and its two layouts, the large one (with the answer history) as laid
// out in the scene and the small one derived from it.

#include <utility>
#include <vector>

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

    // Every part of the panel above the history, at its large-layout place;
    // the small layout moves them all down by half of what it is shorter.
    std::vector<std::pair<SceneObject*, Vec3>> infoPanelUpperParts;
    float infoPanelSmallLayoutShorterBy = 0.0f;
    float infoPanelPartsDown = 0.0f;  // by how much the layout shown moves the upper parts down
};

}  // namespace residue
