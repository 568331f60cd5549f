// The demonstration: for each language of the table it walks from the title
// screen through the chooser to screen 3 (two tiles toggled off, one
// information panel opened) and then plays four quizzes of two questions,
// always answering right. It presses the same handlers a learner's taps reach.

#include <algorithm>
#include <iterator>

#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "i18n/GameTranslations.h"
#include "quiz/QuizParameters.h"
#include "records/StoreKeys.h"

namespace residue {

void GameController::ClickAutoPlay(bool isScreenshots) {
    // One demonstration at a time: the panel is gone once it starts.
    if (isAutoPlay) return;
    // A demonstration started again after one has ended plays from the first language.
    autoPlayQuestionCount = 0;
    autoPlayGameCount = kAutoPlayWalkStep;
    autoPlayLanguageCount = 0;
    screenshotCount = 0;
    hasFinishedAutoPlay = false;
    isAutoPlay = true;
    isTakeScreenshots = isScreenshots;
    allowRecordings = !isScreenshots;
    m1_Tools->SetActive(false);
    StartGameAutoPlay();
}

void GameController::StartGameAutoPlay() {
    if (autoPlayGameCount == kAutoPlayLanguageDone) {
        // The table has no language after the last one played: the run ends here.
        const int languages = std::clamp(autoPlayLanguagesToPlay, 1, kLanguageCount);
        if (autoPlayLanguageCount + 1 >= languages) {
            FinishAutoPlay();
            return;
        }
        autoPlayGameCount = kAutoPlayWalkStep;
        ++autoPlayLanguageCount;
    }
    const auto step = static_cast<std::size_t>(autoPlayGameCount);
    currentQuestionType = std::string(PageNumToParamaterType(autoPlayQuestionTypes[step]));
    currentAnswerType = std::string(PageNumToParamaterType(autoPlayAnswerTypes[step]));

    if (autoPlayGameCount != kAutoPlayWalkStep) {
        StartRoutine(AutoPlayStartQuiz());
        return;
    }
    screenshotCount = 0;
    _currentLanguage = std::string(kLanguageTable[static_cast<std::size_t>(autoPlayLanguageCount)].languageName);
    if (gameTranslations) gameTranslations->ChangeLanguage(_currentLanguage);
    StartRoutine(AutoPlayMenus());
}

Routine GameController::AutoPlayMenus() {
    ShowMenu(kTitleScreen, false);
    co_await Seconds{1.0f};

    // The title screen builds itself up again, and with it the chooser opens on Name -> Structure.
    platform_.store.SetString(keys::kCurrentQuestionType, kAutoPlaySeededQuestionType);
    platform_.store.SetString(keys::kCurrentAnswerType, kAutoPlaySeededAnswerType);
    StartRoutine(DelayedStartLerps());
    if (allowRecordings) {
        co_await Seconds{0.2f};
        appPreviewRecorder->SetActive(true);
    }
    co_await Seconds{2.5f};

    ClickStart_Menu1();
    co_await Seconds{1.25f};

    // Screen 3's records are seeded before the continue button configures the pair.
    StartRoutine(AutoPlayMenuThree());
    ClickStart_Menu2();
}

Routine GameController::AutoPlayMenuThree() {
    SetupMenuThreeForAutoPlay();
    co_await Seconds{1.0f};

    // The tiles as screen 3 orders them, best share of right answers first.
    const auto mainButtonOfTile = [this](int tile) -> SceneObject* {
        SceneObject* cell = m3_GridLayoutGroup->child(tile);
        return cell ? cell->child(0) : nullptr;
    };
    SceneObject* toggledButtons[] = {mainButtonOfTile(kAutoPlayToggledTiles[0]),
                                     mainButtonOfTile(kAutoPlayToggledTiles[1])};
    SceneObject* openedButton = mainButtonOfTile(kAutoPlayOpenedTile);

    const float waitsAfterToggle[] = {0.5f, 1.0f};
    for (std::size_t i = 0; i < std::size(toggledButtons); ++i) {
        SceneObject* toggle = toggledButtons[i] ? toggledButtons[i]->child(kTileToggleChild) : nullptr;
        if (toggle) ChangeAminoAcidActivity(*toggle);
        // Heard in the demonstration whatever the learner's sound setting.
        if (changeButtonActivityAudioSource) changeButtonActivityAudioSource->Play();
        co_await Seconds{waitsAfterToggle[i]};
    }
    if (isTakeScreenshots) {
        AutoCaptureScreenshot(kAutoPlaySelectionScreenshot);
        co_await Seconds{1.0f};
    }

    if (openedButton) MoreInfoMenuThree(*openedButton);
    co_await Seconds{1.5f};
    if (isTakeScreenshots) {
        AutoCaptureScreenshot(kAutoPlayInfoPanelScreenshot);
        co_await Seconds{1.0f};
    }
    ClickMoreInfoButtonCancel();
    co_await Seconds{1.0f};

    autoPlayGameCount = 1;
    StartGameAutoPlay();
    if (changeMenuAudioSource) changeMenuAudioSource->Play();
}

Routine GameController::AutoPlayStartQuiz() {
    co_await MenuButtonFade(*m3_StartQuiz_Button, false, true);
    StartMultipleChoiceQuiz();
}

void GameController::SetupMenuThreeForAutoPlay() {
    KeyValueStore& store = platform_.store;
    const std::string_view q = kAutoPlaySeededQuestionType;
    const std::string_view a = kAutoPlaySeededAnswerType;
    for (const AminoAcid* aa : aminoAcids) store.SetInt(AminoAcidActivityKey(q, a, aa->threeLetterAbr), 1);
    for (const SeededHistory& row : kAutoPlaySeededHistories) {
        for (std::string_view code : row.codes)
            if (!code.empty()) store.SetString(PreviousAnsKey(q, a, code), row.history);
    }
}

void GameController::FinishAutoPlay() {
    hasFinishedAutoPlay = true;
    isAutoPlay = false;
    isTakeScreenshots = false;
    allowRecordings = false;
    appPreviewRecorder->SetActive(false);
    m1_Tools->SetActive(false);
    // The last quiz left its gates closed; the learner finds every button working.
    canClickBackButton = true;
    canClickSettingsButton = true;
    canClickMoreInfoButton = true;
    // Back to the learner: their language and last pair, on the title screen
    // built up as at start-up.
    ChooseStartLanguage();
    ShowMenu(kTitleScreen, true);
    StartRoutine(DelayedStartLerps());
}

}  // namespace residue
