// The language chooser (screen 5) and confirming a language: methods of
// GameController that belong to localisation.

#include "core/AminoAcid.h"
#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "i18n/GameTranslations.h"
#include "i18n/LanguageTable.h"
#include "records/StoreKeys.h"

namespace residue {

namespace {

// A language button carries its marker as its third picture (its own and its
// children's, in hierarchy order).
constexpr std::size_t kMarkerImageIndex = 2;

void SetMarkerShown(SceneObject* button, bool shown) {
    if (button == nullptr) return;
    const std::vector<Image*> images = button->ImagesInChildren(true);
    if (images.size() > kMarkerImageIndex) images[kMarkerImageIndex]->SetEnabled(shown);
}

}  // namespace

void GameController::InitializeCurrentSelectedLanguageSquare() {
    // Any name outside the table (an unsupported device language) marks English.
    std::size_t marked = 0;
    for (std::size_t i = 0; i < kLanguageButtonNames.size(); ++i) {
        if (LanguageNameFromButtonName(kLanguageButtonNames[i]) == _currentLanguage) marked = i;
    }
    currentSelectedLanguageSquare = languageButtons[marked];
    SetMarkerShown(currentSelectedLanguageSquare, false);
}

void GameController::ClickLanguageButton() { StartRoutine(ClickLanguageButtonIE()); }

Routine GameController::ClickLanguageButtonIE() {
    PlayChangeMenuAudio();
    m7_Button_ChangeLanguage->button()->SetInteractable(false);
    co_await ClickSmallButtonLerp(*m7_Button_ChangeLanguage, 0.9f, 8.0f);
    ShowMenu(kLanguageChooserScreen, false);
    m7_Button_ChangeLanguage->button()->SetInteractable(true);
}

void GameController::ClickLanguageOption() {
    SceneObject* clicked = scene().currentSelected();
    if (clicked == nullptr) return;
    // The object name is the only link from a button to its language; a name
    // without an underscore names no language, and the pick is ignored.
    const std::string_view languageName = LanguageNameFromButtonName(clicked->name());
    if (languageName.empty()) return;

    PlayChangeButtonActivityAudio();
    StartRoutine(ClickSmallButtonLerp(*clicked, 0.9f, 8.0f));

    SetMarkerShown(currentSelectedLanguageSquare, true);
    const std::vector<Image*> clickedImages = clicked->ImagesInChildren(true);
    if (!clickedImages.empty()) clickedImages.back()->SetEnabled(false);

    currentSelectedLanguageSquare = clicked;
    _currentLanguage = std::string(languageName);
    if (languageName == "English") EnterCode();
}

void GameController::ClickConfirmLanguage() { StartRoutine(ClickConfirmLanguage_IE()); }

Routine GameController::ClickConfirmLanguage_IE() {
    PlayChangeMenuAudio();
    co_await MenuButtonTransitionOut(*m5_Confirm_Button);
    ChangeCurrentLanguageString();
}

void GameController::ChangeCurrentLanguageString() {
    platform().log.Debug("Current Language: " + _currentLanguage);
    platform().store.SetString(keys::kCurrentLanguage, _currentLanguage);
    gameTranslations->ChangeLanguage(_currentLanguage);
    ShowMenu(kTitleScreen, false);
}

std::string GameController::GetLocalizedPolarity(const AminoAcid& aa) const {
    return gameTranslations->GetLocalizedPolarity(aa.sideChainPolarity);
}

}  // namespace residue
