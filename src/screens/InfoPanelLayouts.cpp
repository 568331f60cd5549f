// The information panel's two layouts: recorded once from the scene at start,
// applied whenever the panel is filled (large with an answer history, small
// without one).

#include <algorithm>

#include "core/GameController.h"

namespace residue {

namespace {

// Lower on screen means a smaller y; x and z are kept.
Vec3 Down(Vec3 position, float by) { return {position.x, position.y - by, position.z}; }

float Bottom(const SceneObject& part) { return part.localPosition().y - part.rectSize().y * part.pivot().y; }

}  // namespace

void GameController::AssignAminoAcidInfoPositions() {
    size_m3_AminoAcidInfo = m3_AminoAcidInfo->sizeDelta();
    // The small layout leaves out the history (percentage, bar title and bar)
    // under the other parts: it is shorter by all the history takes below the
    // lowest of them, and those parts move down by half of it, keeping their
    // place under the panel's top (the panel keeps its centre).
    const auto isHistory = [this](const SceneObject* part) {
        return part == m3_AminoAcidInfo_Score || part == m3_AminoAcidInfo_ProgressBar_Title ||
               part == m3_AminoAcidInfo_ProgressBar;
    };
    float lowestUpper = 0.0f, lowestHistory = 0.0f;
    bool anyUpper = false, anyHistory = false;
    infoPanelUpperParts.clear();
    for (SceneObject* part : m3_AminoAcidInfo_Panel->children()) {
        const float bottom = Bottom(*part);
        if (isHistory(part)) {
            lowestHistory = anyHistory ? std::min(lowestHistory, bottom) : bottom;
            anyHistory = true;
            continue;
        }
        // The backing and the picture stand at the top; the cancel button in a corner.
        infoPanelUpperParts.emplace_back(part, part->localPosition());
        if (part == m3_AminoAcidInfo_Cancel) continue;
        lowestUpper = anyUpper ? std::min(lowestUpper, bottom) : bottom;
        anyUpper = true;
    }
    infoPanelSmallLayoutShorterBy = anyUpper && anyHistory ? std::max(lowestUpper - lowestHistory, 0.0f) : 0.0f;
    const float down = infoPanelSmallLayoutShorterBy * 0.5f;

    pos_m3_AminoAcidInfo_1LetterCode = m3_AminoAcidInfo_1LetterCode->localPosition();
    pos_m3_AminoAcidInfo_3LetterCode = m3_AminoAcidInfo_3LetterCode->localPosition();
    pos_m3_AminoAcidInfo_Name = m3_AminoAcidInfo_Name->localPosition();
    pos_m3_AminoAcidInfo_Image = m3_AminoAcidInfo_Image->localPosition();
    pos_m3_AminoAcidInfo_BackFade = m3_AminoAcidInfo_BackFade->localPosition();
    pos_m3_AminoAcidInfo_Cancel = m3_AminoAcidInfo_Cancel->localPosition();
    size2_m3_AminoAcidInfo = {size_m3_AminoAcidInfo.x, size_m3_AminoAcidInfo.y - infoPanelSmallLayoutShorterBy};
    pos2_m3_AminoAcidInfo_Cancel = Down(pos_m3_AminoAcidInfo_Cancel, down);
    pos2_m3_AminoAcidInfo_1LetterCode = Down(pos_m3_AminoAcidInfo_1LetterCode, down);
    pos2_m3_AminoAcidInfo_3LetterCode = Down(pos_m3_AminoAcidInfo_3LetterCode, down);
    pos2_m3_AminoAcidInfo_Name = Down(pos_m3_AminoAcidInfo_Name, down);
    pos2_m3_AminoAcidInfo_Image = Down(pos_m3_AminoAcidInfo_Image, down);
    pos2_m3_AminoAcidInfo_BackFade = Down(pos_m3_AminoAcidInfo_BackFade, down);
}

void GameController::AdjustAminoAcidInfoBoxSize(bool isLarge) {
    m3_AminoAcidInfo->SetSizeDelta(isLarge ? size_m3_AminoAcidInfo : size2_m3_AminoAcidInfo);
    infoPanelPartsDown = isLarge ? 0.0f : infoPanelSmallLayoutShorterBy * 0.5f;
    for (const auto& [part, position] : infoPanelUpperParts) part->SetLocalPosition(Down(position, infoPanelPartsDown));
    m3_AminoAcidInfo_Score->SetActive(isLarge);
    m3_AminoAcidInfo_ProgressBar->SetActive(isLarge);
    m3_AminoAcidInfo_ProgressBar_Title->SetActive(isLarge);
}

}  // namespace residue
