/*
 * Brings the controller to life and drives it frame by frame. Start gathers what the scene lacks
 * and stops with one logged error if there is anything; otherwise it builds the catalogue and
 * reference arrays, picks the language, shows the title screen and launches the first timed
 * sequences. Update then handles the back key, the scene components and the scheduler in that
 * order, while Demand tells the platform how soon the next frame is needed. The started_ flag
 * holds both back until the scene has passed its checks.
 */
#include "core/GameController.h"
#include "core/ScreenNumbers.h"

#include "core/SceneReferences.h"
#include "i18n/GameTranslations.h"
#include "platform/FaultList.h"

namespace residue {

// Not owned: it points at the controller whose Load ran last, and is null before that.
GameController* GameController::_instance = nullptr;

namespace {
constexpr std::string_view kParentWidthScaler = "ParentWidthScaler";
}

GameController::GameController(Platform& platform) : platform_(platform), scheduler_(platform.clock) {}

GameController::~GameController() {
    // A controller loaded later may already have taken the place, and destroying this one must not
    // clear that one's entry.
    if (_instance == this) _instance = nullptr;
}

void GameController::Load() { _instance = this; }

void GameController::Start() {
    // Every reference and handler the app relies on must be in the scene; a
    // hole is a defect of the scene, reported once and never run with.
    startErrors_ = BindSceneReferences(*this);
    // Module faults are added to the controller's own, so a single log line can name the gaps of
    // both.
    for (FeatureModule* feature : features_) {
        const std::vector<std::string> faults = feature->Bind(scene());
        startErrors_.insert(startErrors_.end(), faults.begin(), faults.end());
    }
    // This step and the two after it assign to the list instead of adding to it, so each runs only
    // while the list is empty; otherwise earlier faults would be lost.
    if (startErrors_.empty()) startErrors_ = BindHandlers();
    if (startErrors_.empty()) startErrors_ = MakePageScrollers();
    if (startErrors_.empty()) startErrors_ = MakeParentWidthScalers();
    if (!startErrors_.empty()) {
        platform_.log.Error(JoinFaults(kSceneCannotRunThisApp, startErrors_));
        // With started_ still false, Update does nothing and feature keys are refused.
        return;
    }
    started_ = true;

    platform_.clock.SetTargetFrameRate(30);
    // The comparison is strict: a device reporting exactly 1024 MB counts as weak and keeps its
    // background still. It must be known before MoveBackgroundElementsDown reads it.
    isHardwareGood = platform_.device.SystemMemoryMB() > 1024;
    BuildCatalogue();
    AssembleReferenceArrays();
    multipleChoiceOptionRotations.clear();
    // The scene's own tilt and colour of each card are noted here, before any quiz can change
    // them, in the same order as multipleChoiceOptions.
    for (SceneObject* option : multipleChoiceOptions) multipleChoiceOptionRotations.push_back(option->localEulerAngles().z);
    multipleChoiceOptionColors.clear();
    for (SceneObject* option : multipleChoiceOptions)
        multipleChoiceOptionColors.push_back(option->image() ? option->image()->color() : white);
    ChooseStartLanguage();
    ShowMenu(kTitleScreen, true);
    // The drift loop runs only while this is true, so it is set before the drift is started.
    moveBackgroundImagesDown = true;
    canClickBackButton = true;
    canClickSettingsButton = true;
    canClickMoreInfoButton = true;
    isShowingAminoAcidInfo = false;
    MoveBackgroundElementsDown();
    m3_AminoAcidInfo->SetActive(false);
    ApplyWideScreenAdjustment();
    KeepStandardButtonsAtTheBottomEdge();
    // gameTranslations, the localisation component beside the controller, is
    // set by whoever made the two (CreateGameApp) before this step runs.
    StartRoutine(DelayedStartLerps());
    InitializeCurrentSelectedLanguageSquare();
    AssignAminoAcidInfoPositions();
    ShowRateApp();
    m1_RateApp_Image->SetLocalScale({0.0f, 0.0f, 0.0f});
    InitializeIsSoundOn();
    AddSoundsToButtons();
    // The scene's other components start with the scene.
    for (ParentWidthScaler& scaler : parentWidthScalers_) scaler.Start();
}

void GameController::Update() {
    if (!started_) return;
    if (platform_.device.HasBackKey() && platform_.device.BackKeyDown()) ClickBackButton();
    KeepStandardButtonsAtTheBottomEdge();
    RunComponentFrameSteps();
    scheduler_.Advance();
}

FrameDemand GameController::Demand() const {
    if (!started_) return {};
    // Gliding is advanced by the scrollers themselves and not by the scheduler, so it is checked
    // apart; the default demand asks for every frame.
    for (const ScrollSnapRect& scroller : pageScrollers_)
        if (scroller.isGliding()) return {};
    return scheduler_.Demand();
}

void GameController::ChooseStartLanguage() {
    // Read only: the language is stored when the learner confirms one, never here.
    if (platform_.store.HasKey("currentLanguage"))
        _currentLanguage = platform_.store.GetString("currentLanguage");
    else
        _currentLanguage = platform_.device.SystemLanguage();
}

void GameController::AssembleReferenceArrays() {
    // Positions do not follow the numbers in the names: menu7 is at index 5, quiz at 6 and menu8
    // at 7.
    menuCanvases = {menu1, menu2, menu3, menu4, menu5, menu7, quiz, menu8, menu9, menu10};
    for (int slot = 1; slot <= 6; ++slot)
        q_MC_Options_Correct_Images[slot - 1] = scene().Find("q_MC_Option_" + std::to_string(slot) + "_Correct_Image");
    // Box 10 first and box 1 last, the order the history bar is filled in.
    for (int box = 10; box >= 1; --box)
        m3_ProgressBar_Boxes[10 - box] = scene().Find("m3_ProgressBar_Box" + std::to_string(box));
}

void GameController::RunComponentFrameSteps() {
    // The scene components' own per-frame steps, before the timed sequences advance.
    for (ScrollSnapRect& scroller : pageScrollers_) scroller.Update();
    // Scalers run after the scrollers within the frame.
    for (ParentWidthScaler& scaler : parentWidthScalers_) scaler.Update();
}

int GameController::CurrentScreen() const { return currentMenu; }

std::vector<std::string> GameController::MakeParentWidthScalers() {
    std::vector<std::string> faults;
    // Emptied first, so a repeated call does not give an object two scalers.
    parentWidthScalers_.clear();
    scene().ForEachInHierarchy([&](SceneObject& object) {
        const AppComponentSpec* settings = object.appComponent(kParentWidthScaler);
        if (!settings) return;
        // The deque keeps earlier elements in place as it grows. A scaler with faulty settings is
        // still added, but its faults make Start stop before any scaler is started.
        const ParentWidthScaler& scaler = parentWidthScalers_.emplace_back(object, *settings);
        faults.insert(faults.end(), scaler.faults().begin(), scaler.faults().end());
    });
    return faults;
}

std::map<std::string, std::string> GameController::Gates() const {
    const auto text = [](bool value) { return std::string(value ? "true" : "false"); };
    return {
        {"canClickBackButton", text(canClickBackButton)},
        {"canClickSettingsButton", text(canClickSettingsButton)},
        {"canClickMoreInfoButton", text(canClickMoreInfoButton)},
        {"canClickOption", text(canClickOption)},
        {"isShowingAminoAcidInfo", text(isShowingAminoAcidInfo)},
        {"isQuizRunning", text(isQuizRunning)},
    };
}

}  // namespace residue
