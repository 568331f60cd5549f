// Closing the amino acid information panel: the panel goes at once and the
// screen's other contents fade back in. Showing any screen closes an open
// panel this way first.

#include "anim/Transitions.h"
#include "core/GameController.h"
#include "core/ScreenNumbers.h"

namespace residue {

void GameController::ClickMoreInfoButtonCancel() {
    // MoreInfoTransition hid this button when the panel took its place.
    if (currentMoreInfoButton) currentMoreInfoButton->SetActive(true);
    // Clearing the flag also ends an opening still in progress: the growth loop in
    // MoreInfoTransition sees it on its next pass, restores the panel's layout and stops.
    isShowingAminoAcidInfo = false;
    StartRoutine(AminoInfoBackFadeInAndCanClickAminoAcids());
    m3_AminoAcidInfo->SetActive(false);
}

Routine GameController::AminoInfoBackFadeInAndCanClickAminoAcids() {
    // Waits for the contents routine, which lasts one frame; the backing's fade runs as a routine
    // of its own and may still be going when clicks are allowed again.
    co_await AminoInfoBackContentsFade(true, 5.0f);
    canClickMoreInfoButton = true;
}

// Serves both directions: opening the panel passes false, closing it passes true. Only the backing
// image fades over time; everything else is switched at once.
Routine GameController::AminoInfoBackContentsFade(bool isFadeIn, float speed) {
    const float startAlpha = isFadeIn ? 0.0f : 1.0f;
    const float endAlpha = isFadeIn ? 1.0f : 0.0f;
    if (currentMenu == kSelectionScreen) {
        m3_Title_SelectAminoAcids->SetActive(isFadeIn);
        m3_StartQuiz_Button->SetActive(isFadeIn);
        m3_QuickSelect->SetActive(isFadeIn);
        m3_AminoAcids_canvas->canvas()->SetEnabled(isFadeIn);
        StartRoutine(Transitions::FadeImageLerp(*m3_BackFade, startAlpha, endAlpha, speed * 1.5f));
    } else if (currentMenu == kResultsScreen) {
        if (Canvas* grid = m4_GridLayoutGroup->canvas()) grid->SetEnabled(isFadeIn);
        m4_EndScore_Text->SetActive(isFadeIn);
        m4_Button_Restart->SetActive(isFadeIn);
        m4_Recap->SetActive(isFadeIn);
        m4_Recap_Stats->SetActive(isFadeIn);
        // Comes back only if the round had mistakes, so closing the panel cannot reveal a practice
        // button with nothing to practise.
        m4_Button_Practice->SetActive(isFadeIn && !MistakesOf(roundAnswers).empty());
        StartRoutine(Transitions::FadeImageLerp(*m4_BackFade, startAlpha, endAlpha, speed * 1.5f));
    }
    // The selection screen switches every tile, selected or not. The results screen switches only
    // the boxes that belong there: those IsShownOnResults accepts after a practice round,
    // otherwise the tested amino acids.
    for (std::size_t i = 0; i < aminoAcids.size(); ++i) {
        AminoAcid* aa = aminoAcids[i];
        if (currentMenu == kSelectionScreen) {
            if (aa->button) aa->button->SetActive(isFadeIn);
        } else if (currentMenu == kResultsScreen && isPracticeRound ? IsShownOnResults(i) : aa->isToBeTested) {
            SceneObject* box = currentMenu == kResultsScreen ? aa->endButton : aa->button;
            if (box) box->SetActive(isFadeIn);
        }
    }
    co_await NextFrame{};
}

}  // namespace residue
