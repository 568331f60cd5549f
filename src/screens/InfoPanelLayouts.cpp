// The information panel's two layouts: recorded once from the scene at start,
// applied whenever the panel is filled (large with an answer history, small
// without one).

#include "core/GameController.h"

namespace residue {

namespace {

// The small layout is this much shorter; the parts above the history move down with its top.
constexpr float kSmallLayoutShorterBy = 230.0f;
constexpr float kSmallLayoutPartsDown = 120.0f;
constexpr float kSmallLayoutBackingDown = 135.0f;

// Lower on screen means a smaller y; x and z are kept.
Vec3 Down(Vec3 position, float by) { return {position.x, position.y - by, position.z}; }

}  // namespace

// Must run before AdjustAminoAcidInfoBoxSize and while the panel still has its scene layout. Run
// after the small layout was applied, it would record the small values as the large ones and
// derive a second set shifted down once more.
void GameController::AssignAminoAcidInfoPositions() {
    size_m3_AminoAcidInfo = m3_AminoAcidInfo->sizeDelta();
    pos_m3_AminoAcidInfo_1LetterCode = m3_AminoAcidInfo_1LetterCode->localPosition();
    pos_m3_AminoAcidInfo_3LetterCode = m3_AminoAcidInfo_3LetterCode->localPosition();
    pos_m3_AminoAcidInfo_Name = m3_AminoAcidInfo_Name->localPosition();
    pos_m3_AminoAcidInfo_Image = m3_AminoAcidInfo_Image->localPosition();
    pos_m3_AminoAcidInfo_BackFade = m3_AminoAcidInfo_BackFade->localPosition();
    pos_m3_AminoAcidInfo_Cancel = m3_AminoAcidInfo_Cancel->localPosition();

    // Only the height shrinks: a panel 900 high becomes 670, with the width unchanged.
    size2_m3_AminoAcidInfo = {size_m3_AminoAcidInfo.x, size_m3_AminoAcidInfo.y - kSmallLayoutShorterBy};
    // Each small position is derived from the recorded large one, so a part at y 300 goes to 180.
    pos2_m3_AminoAcidInfo_Cancel = Down(pos_m3_AminoAcidInfo_Cancel, kSmallLayoutPartsDown);
    pos2_m3_AminoAcidInfo_1LetterCode = Down(pos_m3_AminoAcidInfo_1LetterCode, kSmallLayoutPartsDown);
    pos2_m3_AminoAcidInfo_3LetterCode = Down(pos_m3_AminoAcidInfo_3LetterCode, kSmallLayoutPartsDown);
    pos2_m3_AminoAcidInfo_Name = Down(pos_m3_AminoAcidInfo_Name, kSmallLayoutPartsDown);
    pos2_m3_AminoAcidInfo_Image = Down(pos_m3_AminoAcidInfo_Image, kSmallLayoutPartsDown);
    // The backing moves 15 further than the other parts, 135 against 120.
    pos2_m3_AminoAcidInfo_BackFade = Down(pos_m3_AminoAcidInfo_BackFade, kSmallLayoutBackingDown);
}

// Sets recorded absolute values in both directions, so repeated calls with the same argument do
// not add up. MoreInfoTransition reads the panel's size as the one to grow to, so the layout has
// to be chosen before that point.
void GameController::AdjustAminoAcidInfoBoxSize(bool isLarge) {
    m3_AminoAcidInfo->SetSizeDelta(isLarge ? size_m3_AminoAcidInfo : size2_m3_AminoAcidInfo);
    m3_AminoAcidInfo_Cancel->SetLocalPosition(isLarge ? pos_m3_AminoAcidInfo_Cancel : pos2_m3_AminoAcidInfo_Cancel);
    m3_AminoAcidInfo_1LetterCode->SetLocalPosition(isLarge ? pos_m3_AminoAcidInfo_1LetterCode
                                                           : pos2_m3_AminoAcidInfo_1LetterCode);
    m3_AminoAcidInfo_3LetterCode->SetLocalPosition(isLarge ? pos_m3_AminoAcidInfo_3LetterCode
                                                           : pos2_m3_AminoAcidInfo_3LetterCode);
    m3_AminoAcidInfo_Name->SetLocalPosition(isLarge ? pos_m3_AminoAcidInfo_Name : pos2_m3_AminoAcidInfo_Name);
    m3_AminoAcidInfo_Image->SetLocalPosition(isLarge ? pos_m3_AminoAcidInfo_Image : pos2_m3_AminoAcidInfo_Image);
    m3_AminoAcidInfo_BackFade->SetLocalPosition(isLarge ? pos_m3_AminoAcidInfo_BackFade
                                                        : pos2_m3_AminoAcidInfo_BackFade);
    // The history parts are not moved, only shown or hidden, as the small layout has no place for
    // them.
    m3_AminoAcidInfo_Score->SetActive(isLarge);
    m3_AminoAcidInfo_ProgressBar->SetActive(isLarge);
    m3_AminoAcidInfo_ProgressBar_Title->SetActive(isLarge);
}

}  // namespace residue
