// The controller's catalogue: building it at start and the texts made from it.

#include "core/GameController.h"
#include "i18n/GameTranslations.h"

namespace residue {

void GameController::BuildCatalogue() {
    catalogue.Build(scene());
    aminoAcids.clear();
    for (AminoAcid& aa : catalogue.records()) aminoAcids.push_back(&aa);
    // The pictures the selection looks and the progress bar put in place.
    setActiveSprite = scene().FindSprite("setActiveSprite");
    setInactiveSprite = scene().FindSprite("setInactiveSprite");
    correctWhiteImageFaded = scene().FindSprite("correctWhiteImageFaded");
    incorrectWhiteImageFaded = scene().FindSprite("incorrectWhiteImageFaded");
    percentBar = scene().FindSprite("percentBar");
    percentBarEmpty = scene().FindSprite("percentBarEmpty");
}

std::string GameController::CreateCodonString(const AminoAcid& aa, const TextLabel& shownIn) {
    const int lines = CodonLinesFor(aa.codons.size(), shownIn.owner().rectSize(), shownIn.fontSizeMax());
    // A fresh seed per call, so that the order normally differs each time.
    return residue::CreateCodonString(aa, platform_.random.FreshSeed(), lines);
}

std::string GameController::NameAsShown(const AminoAcid& aa) const {
    return gameTranslations ? gameTranslations->UnbreakableName(aa.name) : aa.name;
}

std::string GameController::GetMenuThreeCodonString(const AminoAcid& aa) const {
    if (!gameTranslations) return MenuThreeCodonString(aa, "Codon", "Codons");
    const Language& language = gameTranslations->CurrentOrEnglish();
    return MenuThreeCodonString(aa, language.codon, language.codons);
}

AminoAcid& GameController::ThreeLetterCodeToAminoAcid(std::string_view threeLetterCode) {
    if (aminoAcids.empty()) return catalogue[0];  // before the start step
    return residue::ThreeLetterCodeToAminoAcid(aminoAcids, threeLetterCode);
}

}  // namespace residue
