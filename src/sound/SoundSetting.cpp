// The sound setting and its two buttons on the settings screen.

#include "core/GameController.h"
#include "records/StoreKeys.h"

namespace residue {

void GameController::InitializeIsSoundOn() {
    isSoundOn = IsSoundOnValue(StoredSettings::IsSoundEnabled(platform_.store));
    if (isSoundOn)
        ChangeSoundSwitchButtonColor(*m7_Button_Sound_Off, *m7_Button_Sound_On);
    else
        ChangeSoundSwitchButtonColor(*m7_Button_Sound_On, *m7_Button_Sound_Off);
}

void GameController::SoundOnOffSwitch(bool isSwitchOn) {
    isSoundOn = isSwitchOn;
    platform_.store.SetInt(keys::kIsSoundEnabled, isSwitchOn ? 1 : 0);
}

void GameController::ChangeSoundSwitchButtonColor(SceneObject& objToInactivate, SceneObject& objToActivate) {
    // The button of the setting in force looks pressed and cannot be pressed again.
    const Color faded = inactiveColor.WithAlpha(0.35f);
    if (Image* image = objToInactivate.image()) image->SetColor(faded);
    if (Image* image = objToActivate.image()) image->SetColor(inactiveColor);
    if (Button* button = objToInactivate.button()) button->SetInteractable(true);
    if (Button* button = objToActivate.button()) button->SetInteractable(false);
    const std::vector<Image*> activePictures = objToActivate.ImagesInChildren(true);
    if (activePictures.size() > 1) activePictures[1]->SetColor(white);
    const std::vector<Image*> inactivePictures = objToInactivate.ImagesInChildren(true);
    // The other button is faded, its icon not: a faded icon on a faded button
    // of the same colour could hardly be seen (1.5:1), and it is the control
    // the learner taps to change the setting.
    if (inactivePictures.size() > 1) inactivePictures[1]->SetColor(inactiveColor);
}

void GameController::ClickSoundOnButton() { StartRoutine(ClickSoundOnButtonIE()); }

void GameController::ClickSoundOffButton() { StartRoutine(ClickSoundOffButtonIE()); }

Routine GameController::ClickSoundOnButtonIE() {
    SoundOnOffSwitch(true);
    PlayChangeMenuAudio();  // audible now that sound is on
    if (Button* button = m7_Button_Sound_On->button()) button->SetInteractable(false);
    co_await ClickSmallButtonLerp(*m7_Button_Sound_On, 0.9f, 8.0f);
    ChangeSoundSwitchButtonColor(*m7_Button_Sound_Off, *m7_Button_Sound_On);
}

Routine GameController::ClickSoundOffButtonIE() {
    if (Button* button = m7_Button_Sound_Off->button()) button->SetInteractable(false);
    co_await ClickSmallButtonLerp(*m7_Button_Sound_Off, 0.9f, 8.0f);
    SoundOnOffSwitch(false);
    if (Button* button = m7_Button_Sound_On->button()) button->SetInteractable(true);
    ChangeSoundSwitchButtonColor(*m7_Button_Sound_On, *m7_Button_Sound_Off);
}

}  // namespace residue
