#pragma once

// Which screen is showing and the input gates that keep a second tap from
// starting a second transition while one runs.

#include "core/ScreenNumbers.h"

namespace residue {

struct ScreenState {
    int currentMenu = kTitleScreen;
    int menuPriorToClickingSettings = kTitleScreen;  // where back leads from the settings screen
    int screensShown = 0;  // counts every ShowMenu: a move that waits sees whether another screen came between
    bool isQuizRunning = false;           // the quiz screen is showing; the drift halves its speed
    bool canClickBackButton = false;
    bool canClickSettingsButton = false;
    bool canClickMoreInfoButton = false;  // tiles, the information button, quiz start and restart
    bool canClickOption = false;          // the answer options
    bool isShowingAminoAcidInfo = false;
    bool isHardwareGood = false;          // more than 1024 MB of memory: the background drifts
    bool moveBackgroundImagesDown = false;
};

}  // namespace residue
