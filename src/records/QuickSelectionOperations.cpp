// The quick-selection buttons of screen 3: each one sets the current pair's
// whole selection at once and stores it as ordinary selection records, so that
// the tiles and the next quiz see it as if every toggle had been tapped.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "i18n/GameTranslations.h"
#include "records/QuickSelection.h"

namespace residue {

void GameController::ClickQuickSelect(std::string_view argument) {
    // Nothing while the information panel is open or opening, as for the toggles.
    if (!canClickMoreInfoButton || currentMenu != kSelectionScreen) return;
    const std::optional<QuickSelection> selection = QuickSelectionNamed(argument);
    if (!selection) return;
    PlayChangeButtonActivityAudio();
    if (SceneObject* pressed = scene().currentSelected()) StartRoutine(ClickSmallButtonLerp(*pressed, 0.9f, 8.0f));
    ApplyQuickSelection(*selection);
}

void GameController::ApplyQuickSelection(QuickSelection selection) {
    std::vector<std::string> histories;
    histories.reserve(aminoAcids.size());
    for (const AminoAcid* aa : aminoAcids) histories.push_back(platform_.store.GetString(GetPreviousAnsKey(*aa)));
    const std::vector<bool> picks = QuickSelectionPicks(selection, aminoAcids, histories);
    // Weakest with every amino acid at 100 % has nothing to pick: the
    // selection stays as it was and the screen says why.
    if (selection == QuickSelection::Weakest && std::find(picks.begin(), picks.end(), true) == picks.end()) {
        if (gameTranslations) ShowSelectionNotice(gameTranslations->CurrentOrEnglish().noneBelowFull);
        return;
    }
    for (std::size_t i = 0; i < aminoAcids.size(); ++i) {
        AminoAcid& aa = *aminoAcids[i];
        aa.isToBeTested = picks[i];
        platform_.store.SetInt(GetPreviousAminoAcidActivityKey(aa), picks[i] ? 1 : 0);
    }
    UpdateAllAminoAcidActivity();
}

}  // namespace residue
