// Which amino acids take part in quizzes of the current pair: the toggles on
// screen 3, their looks, and loading a pair's selection.

#include <optional>

#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "records/Selection.h"
#include "records/StoreKeys.h"

namespace residue {

void GameController::ClickAminoAcid_Menu2() {
    // Nothing while the information panel is open or opening.
    if (!canClickMoreInfoButton) return;
    SceneObject* selected = scene().currentSelected();
    if (!selected) return;
    PlayChangeButtonActivityAudio();
    ChangeAminoAcidActivity(*selected);
}

void GameController::ChangeAminoAcidActivity(SceneObject& clickedObj) {
    SceneObject* tileButton = clickedObj.parent();
    // The press animation starts before the code is looked up, so a tile whose name gives no known
    // code still moves but changes nothing.
    if (tileButton) StartRoutine(ClickSmallButtonLerp(*tileButton, 0.9f, 8.0f));
    const std::optional<std::string_view> code = ToggleCodeFromName(clickedObj.name());
    if (!code || !tileButton) return;
    for (AminoAcid* aa : aminoAcids) {
        if (aa->threeLetterAbr == *code) {
            UpdateAminoAcidActivity(*tileButton, *aa, true);
            return;
        }
    }
}

// Paints a tile from the amino acid's flag. With changeActivity the flag is first flipped and
// stored under the current pair, so the look follows the new state; without it the store is not
// written.
void GameController::UpdateAminoAcidActivity(SceneObject& obj, AminoAcid& aa, bool changeActivity) {
    if (changeActivity) {
        aa.isToBeTested = !aa.isToBeTested;
        platform_.store.SetInt(GetPreviousAminoAcidActivityKey(aa), aa.isToBeTested ? 1 : 0);
    }
    const bool selected = aa.isToBeTested;

    if (Image* own = obj.image()) own->SetColor(own->color().WithAlpha(selected ? 1.0f : 0.2f));

    const std::vector<TextLabel*> labels = obj.TextsInChildren(false);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->SetColor(!selected ? fadedBlack : (i == 1 ? percentageInk : black));
    }

    // Pictures in hierarchy order, hidden ones too; the last is the toggle's icon.
    const std::vector<Image*> pictures = obj.ImagesInChildren(true);
    // The picture before the icon is dimmed on the results screen only. The size check keeps the
    // unsigned index from wrapping when there are fewer than two pictures.
    if (pictures.size() >= 2 && currentMenu == kResultsScreen) {
        pictures[pictures.size() - 2]->SetColor({0.0f, 0.0f, 0.0f, selected ? 1.0f : 0.15f});
    }
    if (!pictures.empty()) {
        Image* icon = pictures.back();
        icon->SetColor({0.0f, 0.0f, 0.0f, selected ? 1.0f : 0.27f});
        icon->SetSprite(selected ? setInactiveSprite : setActiveSprite);
    }
}

void GameController::UpdateAllAminoAcidActivity() {
    for (AminoAcid* aa : aminoAcids) {
        if (!aa->button) continue;
        Button* mainButton = aa->button->ButtonInChildren();
        // Passing false matters: true would flip and store every selection on each repaint.
        if (mainButton) UpdateAminoAcidActivity(mainButton->owner(), *aa, false);
    }
}

// Loads the flags for the current pair, so the question and answer types must be set first. The
// tiles are not repainted here; UpdateAllAminoAcidActivity does that from the loaded flags.
void GameController::GetSelectedAminoAcidsSettings() {
    for (AminoAcid* aa : aminoAcids) {
        aa->isToBeTested = ReadAminoAcidActivity(platform_.store, GetPreviousAminoAcidActivityKey(*aa));
    }
}

}  // namespace residue
