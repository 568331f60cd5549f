#pragma once

// The app's one controller: screen state, quiz state, the catalogue, the
// references to every scene object the code changes, the shared colours and
// the button handlers. Its methods are defined in the folder of the subsystem
// they belong to; this header is shared, and each subsystem keeps its members
// inside its own marked section below.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "anim/Routine.h"
#include "anim/Scheduler.h"
#include "core/AminoAcidCatalogue.h"
#include "platform/AppInspector.h"
#include "platform/FrameApp.h"
#include "platform/Math.h"
#include "platform/Platform.h"

namespace residue {

class GameController : public FrameApp, public AppInspector {
public:
    explicit GameController(Platform& platform);
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // ---- core & navigation ----

    // The controller made last by the scene's load step (null before).
    static GameController* Instance() { return _instance; }

    // The shared colours, fixed values every screen uses.
    static constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color fadedBlack{0.0f, 0.0f, 0.0f, 0.2f};
    static constexpr Color halfFadedBlack{0.0f, 0.0f, 0.0f, 0.5f};
    static constexpr Color lightRed{1.0f, 0.6f, 0.5f, 1.0f};
    static constexpr Color lightGreen{0.6f, 1.0f, 0.5f, 1.0f};
    static constexpr Color red{1.0f, 0.285f, 0.285f, 1.0f};
    static constexpr Color green{0.313f, 0.859f, 0.43f, 1.0f};

    // Load step: makes this controller Instance. Start step: binds the scene
    // and runs the start-up order. Update: the device's back key, then the
    // timed sequences advance.
    void Load();
    void Start() override;
    void Update() override;

    // What the scene lacks for this app (objects, sprites, clips, colours,
    // handlers), one entry each; Start refuses to run while it is non-empty.
    const std::vector<std::string>& startErrors() const { return startErrors_; }
    bool started() const { return started_; }

    // For automation: the screen shown and the input gates.
    int CurrentScreen() const override;
    std::map<std::string, std::string> Gates() const override;

    Platform& platform() { return platform_; }
    Scene& scene() { return platform_.scene; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineHandle StartRoutine(Routine routine) { return scheduler_.Start(std::move(routine)); }

    // Screen state.
    int currentMenu = 1;
    int menuPriorToClickingSettings = 1;
    bool isQuizRunning = false;
    bool canClickBackButton = false;
    bool canClickSettingsButton = false;
    bool canClickMoreInfoButton = false;
    bool canClickOption = false;
    bool isShowingAminoAcidInfo = false;
    bool isHardwareGood = false;
    bool moveBackgroundImagesDown = false;
    bool isSoundOn = false;
    // Demonstration mode and results screen flags read by the transitions.
    bool isAutoPlay = false;
    bool hasShownEndScoreTransition = false;
    // Whether the start-up layout has been applied (it is applied only once).
    bool hasAppliedStartUpLayout = false;

    const std::string& CurrentLanguage() const { return _currentLanguage; }

    // Colours that come from the scene.
    Color activeColor{};
    Color inactiveColor{};
    Color backgroundColor{};

    // Navigation (screens are 0 quiz, 1 title, 2 chooser, 3 selection,
    // 4 results, 5 language chooser, 7 settings).
    void ShowMenu(int menuNum, bool isStartUp);
    void ClickBackButton();
    void Click_Settings_Button();
    void ClickStart_Menu1();
    void ClickStart_Menu2();
    void ClickStartButton();
    Routine ClickStart_Menu1_IE();
    Routine ClickStart_Menu2_IE();
    Routine ClickStart_Menu3_IE();

    // Shared transitions.
    Routine MenuButtonFade(SceneObject& buttonObj, bool isFadeIn, bool isScale);
    Routine MenuButtonTransitionIn();
    Routine MenuButtonTransitionOut(SceneObject& clickedButton);
    Routine ClickSmallButtonLerp(SceneObject& obj, float pressScale, float speed);
    Routine DelayedStartLerps();
    void HideObjectsForDelayedStart(bool isHide);
    void ApplyWideScreenAdjustment();
    void ApplyStartUpLayout();

    // Background drift.
    void MoveBackgroundElementsDown();
    Routine MoveBackgroundImagesDown(SceneObject& obj);

    void PlayChangeMenuAudio();
    void PlayBackButtonAudio();

    // Audio sources made at start (null until the sound setup has made them).
    AudioSource* changeMenuAudioSource = nullptr;
    AudioSource* backButtonAudioSource = nullptr;

    // The hidden diagnostics counter: every fourth pick of English writes one
    // test error record to the log.
    void EnterCode();
    std::int32_t _code = 0;

    // The rating prompt on the title screen (after six finished quizzes, until
    // followed once) and the two addresses the app opens.
    void ShowRateApp();
    void IncreaseNumOfGamesPlayed();
    void RateUs();
    void ClickPrivacyPolicy();

    // Scene references: whole app.
    SceneObject* mainCanvas = nullptr;
    SceneObject* background = nullptr;
    std::vector<SceneObject*> backgroundImages;
    SceneObject* backButton = nullptr;
    SceneObject* settingsButton = nullptr;
    SceneObject* standardButtons_Content = nullptr;
    std::string _fontMaterial = "Bold";
    std::string _blackOutlineFontMaterial = "BoldOutline";
    SceneObject* appPreviewRecorder = nullptr;

    // Screen canvases and the list made of them at start.
    SceneObject* menu1 = nullptr;
    SceneObject* menu2 = nullptr;
    SceneObject* menu3 = nullptr;
    SceneObject* menu4 = nullptr;
    SceneObject* menu5 = nullptr;
    SceneObject* menu7 = nullptr;
    SceneObject* quiz = nullptr;
    std::vector<SceneObject*> menuCanvases;

    // Title screen.
    SceneObject* m1_Content = nullptr;
    SceneObject* m1_Title_Image = nullptr;
    SceneObject* m1_Start = nullptr;
    SceneObject* m1_RateApp_Image = nullptr;
    SceneObject* m1_Tools = nullptr;

    // Quiz-type chooser.
    SceneObject* m2_Content = nullptr;
    SceneObject* m2_Scroller_Questions = nullptr;
    SceneObject* m2_Scroller_Answers = nullptr;
    std::vector<SceneObject*> m2_Scroller_Questions_Tabs;
    std::vector<SceneObject*> m2_Scroller_Answer_Tabs;
    SceneObject* m2_Continue_Button = nullptr;
    SceneObject* m2_highScore_Text = nullptr;
    SceneObject* m2_highScore_Time_Text = nullptr;
    SceneObject* m2_Trophy = nullptr;

    // Amino acid selection with the information panel.
    SceneObject* m3_Content = nullptr;
    SceneObject* m3_StartQuiz_Button = nullptr;
    SceneObject* m3_FadeOverlay = nullptr;
    SceneObject* m3_BackFade = nullptr;
    SceneObject* m3_Title_SelectAminoAcids = nullptr;
    SceneObject* m3_GridLayoutGroup = nullptr;
    SceneObject* m3_AminoAcids_canvas = nullptr;
    SceneObject* m3_AminoAcidInfo = nullptr;
    std::array<SceneObject*, 10> m3_ProgressBar_Boxes{};  // box 10 first, box 1 last

    // Quiz screen.
    SceneObject* q_MC_Options = nullptr;
    SceneObject* q_MC_Question = nullptr;
    SceneObject* q_MC_Question_Panel = nullptr;
    std::array<SceneObject*, 6> multipleChoiceOptions{};
    std::array<SceneObject*, 6> q_MC_Options_Correct_Images{};
    std::vector<float> multipleChoiceOptionRotations;
    SceneObject* q_Score_Text = nullptr;
    SceneObject* timer = nullptr;

    // Results screen.
    SceneObject* m4_Content = nullptr;
    SceneObject* m4_Button_Restart = nullptr;
    SceneObject* m4_BackFade = nullptr;
    SceneObject* m4_GridLayoutGroup = nullptr;
    SceneObject* m4_EndScore_Text = nullptr;
    SceneObject* m4_AminoAcids = nullptr;

    // Language chooser and settings screen.
    SceneObject* m5_Content = nullptr;
    SceneObject* m5_Confirm_Button = nullptr;
    SceneObject* m7_Content = nullptr;
    SceneObject* m7_Button_ChangeLanguage = nullptr;
    SceneObject* m7_Button_Sound_On = nullptr;
    SceneObject* m7_Button_Sound_Off = nullptr;
    SceneObject* m7_Settings_Privacy = nullptr;

    // Closing the information panel, which any screen change does first.
    void ClickMoreInfoButtonCancel();
    Routine AminoInfoBackContentsFade(bool isFadeIn, float speed);
    Routine AminoInfoBackFadeInAndCanClickAminoAcids();
    SceneObject* currentMoreInfoButton = nullptr;  // the tile button whose panel is open

    // Operations of screens whose behaviour lands later; each does nothing
    // until its feature is built (defined in src/core/LaterScreenOperations.cpp).
    void UpdateHighScoreString_Menu2();
    void UpdateHighScores_Menu3();
    void UpdateAllAminoAcidActivity();
    void AssignAminoAcidInfoPositions();
    void InitializeIsSoundOn();
    void AddSoundsToButtons();
    void SetQuizParameters();
    void StartMultipleChoiceQuiz();
    void EndScoreTransition();
    bool AutoChangeAnswerOptionMenu2();
    // Button handlers of those screens, bound by name from the scene.
    void ClickMoreInfoButton();
    void ClickAminoAcid_Menu2();
    void ClickMCButton1();
    void ClickMCButton2();
    void ClickMCButton3();
    void ClickMCButton4();
    void ClickMCButton5();
    void ClickMCButton6();
    void ClickSoundOnButton();
    void ClickSoundOffButton();
    void ClickAutoPlay(bool isScreenshots);
    RoutineHandle timerIE;  // the quiz clock while a quiz runs

    // ---- records, selection, quiz parameters, sound ----
    // Catalogue: the twenty records in catalogue order, each also by its own
    // name, and the list of them (catalogue number = position + 1).
    AminoAcidCatalogue catalogue;
    AminoAcid& ala = catalogue[0];
    AminoAcid& arg = catalogue[1];
    AminoAcid& asn = catalogue[2];
    AminoAcid& asp = catalogue[3];
    AminoAcid& cys = catalogue[4];
    AminoAcid& glu = catalogue[5];
    AminoAcid& gln = catalogue[6];
    AminoAcid& gly = catalogue[7];
    AminoAcid& his = catalogue[8];
    AminoAcid& ile = catalogue[9];
    AminoAcid& leu = catalogue[10];
    AminoAcid& lys = catalogue[11];
    AminoAcid& met = catalogue[12];
    AminoAcid& phe = catalogue[13];
    AminoAcid& pro = catalogue[14];
    AminoAcid& ser = catalogue[15];
    AminoAcid& thr = catalogue[16];
    AminoAcid& trp = catalogue[17];
    AminoAcid& tyr = catalogue[18];
    AminoAcid& val = catalogue[19];
    std::vector<AminoAcid*> aminoAcids;
    std::string CreateCodonString(const AminoAcid& aa);
    std::string GetMenuThreeCodonString(const AminoAcid& aa) const;
    AminoAcid& ThreeLetterCodeToAminoAcid(std::string_view threeLetterCode);

    // Stored records: keys of the current question/answer pair.
    std::string GetPreviousHighScoreKey() const;
    std::string GetPreviousAnsKey(const AminoAcid& aminoAcid) const;
    std::string GetPreviousAminoAcidActivityKey(const AminoAcid& aminoAcid) const;

    // Quiz parameters and the state of the running quiz.
    std::string currentQuestionType;
    std::string currentAnswerType;
    int numOfMCOptions = 0;
    std::vector<int> questionList;
    std::vector<int> notQuestionList;
    std::vector<int> questionListShuffled;
    int numOfQuestions = 0;
    int currentQuestionNum = 0;
    int correctVal = 0;
    int incorrectVal = 0;
    int timerVal = 0;
    AminoAcid* question = nullptr;  // the amino acid of the question on screen
    int autoPlayGameCount = 0;      // demonstration step: 1 to 4 are its quizzes
    void GenerateQuestionList();
    std::vector<int> ShuffleNumbers(std::span<const int> nums);
    void shuffleQuestions(std::span<const int> questionNumbers);
    void InitializeQuestionParameters();
    void GetAutoPlayQuestionList();
    Routine startTimer();
    void StopTimer();

    // Answer histories and screen 3's percentages and order.
    void UpdatePreviousAnswersScores(bool isCorrect);
    Color ColorDependingOnPercent(float deci) const;
    void OrderAminoAcidsByFractionCorrect();
    void OrderAminoAcidsByQuestionNum(std::span<AminoAcid* const> aminoAcidArray);
    void UpdateProgressBar(const AminoAcid& aa);
    void AdjustAminoAcidInfoBoxSize(bool isLarge);
    SpriteId correctWhiteImageFaded = kNoSprite;
    SpriteId incorrectWhiteImageFaded = kNoSprite;

    // Best results.
    bool isNewHighScore = false;
    bool _isPerfectScore = false;
    std::string GetHighScoreString(std::string_view key) const;
    void SetNewHighScore();
    void CheckAndUpdateHighScore();
    void SetEndScoreText();
    std::string GetHighScoreString_Menu2() const;
    // The page a chooser scroller shows (the page scroller's current page).
    int CurrentScrollerPage(const SceneObject& scroller) const;

    // Selection.
    SpriteId setActiveSprite = kNoSprite;
    SpriteId setInactiveSprite = kNoSprite;
    void PlayChangeButtonActivityAudio();
    void ChangeAminoAcidActivity(SceneObject& clickedObj);
    void UpdateAminoAcidActivity(SceneObject& obj, AminoAcid& aa, bool changeActivity);
    void GetSelectedAminoAcidsSettings();

    // Sound and the settings screen.
    AudioSource* changeButtonActivityAudioSource = nullptr;
    AudioSource* correctAudioSource = nullptr;
    AudioSource* incorrectAudioSource = nullptr;
    AudioSource* endOfLevelAudioSource = nullptr;
    AudioSource* endOfLevelHighScoreAudioSource = nullptr;
    void PlayAnswerFeedbackAudio(bool isCorrect);
    void PlayEndOfLevelAudio(float thisWait);
    Routine PlayEndOfLevelAudioIE(float thisWait);
    // A page scroller's own source (quieter) and its page-turn sound.
    AudioSource& AddScrollerPageAudioSource(SceneObject& owner);
    void PlayScrollerPageAudio(AudioSource& source);
    void SoundOnOffSwitch(bool isSwitchOn);
    void ChangeSoundSwitchButtonColor(SceneObject& objToInactivate, SceneObject& objToActivate);
    Routine ClickSoundOnButtonIE();
    Routine ClickSoundOffButtonIE();


    // ---- localisation ----
    // The localisation component beside the controller (set when the app is made).
    class GameTranslations* gameTranslations = nullptr;
    // The chooser's 22 language buttons, in kLanguageButtonNames order; bound by
    // GameTranslations::Start.
    std::array<SceneObject*, 22> languageButtons{};
    SceneObject* currentSelectedLanguageSquare = nullptr;

    std::string GetLocalizedPolarity(const AminoAcid& aa) const;
    void ChangeCurrentLanguageString();
    void InitializeCurrentSelectedLanguageSquare();
    void ClickLanguageButton();
    Routine ClickLanguageButtonIE();
    void ClickLanguageOption();
    void ClickConfirmLanguage();
    Routine ClickConfirmLanguage_IE();

private:
    // ---- core & navigation (private) ----
    static GameController* _instance;
    friend std::vector<std::string> BindSceneReferences(GameController& controller);
    std::vector<std::string> BindHandlers();
    void AssembleReferenceArrays();
    void BuildCatalogue();
    void ChooseStartLanguage();
    void RunComponentFrameSteps();
    Routine LanguageSwitchAtStartUp();

    Platform& platform_;
    Scheduler scheduler_;
    std::string _currentLanguage;
    std::vector<std::string> startErrors_;
    bool started_ = false;
};

}  // namespace residue
