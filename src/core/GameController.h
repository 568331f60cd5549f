#pragma once

// The app's one controller: the button handlers and timed sequences of every
// screen over the state of every subsystem. Its methods are defined in the
// folder of the subsystem they belong to; so is each subsystem's state, a
// plain struct the controller inherits, so that the state keeps its own names
// (controller.currentMenu, controller.m1_Start, controller.isSoundOn...).
// docs/architecture.md tells how the pieces fit.
//
// Where each group of methods is defined, in the order declared below:
//   start-up, Update, Demand, Facts/Gates   core/GameController.cpp, quiz/QuizFacts.cpp,
//                                           core/StartUpLayout.cpp, i18n/StartUpLanguage.cpp
//   what the modules ask (FeatureHost)      core/FeatureHosting.cpp
//   navigation, ShowMenu                    core/Navigation.cpp (the screens' facts: core/ScreenTable.h)
//   shared transitions                      core/MenuTransitions.cpp
//   background drift                        core/BackgroundDrift.cpp
//   diagnostics counter                     core/Diagnostics.cpp
//   rating prompt and addresses             core/RatingAndLinks.cpp
//   chooser scrollers, chooser              screens/ChooserScrollers.cpp, screens/QuizTypeChooser.cpp
//   information panel                       screens/InfoPanelOpening.cpp, InfoPanelClosing.cpp,
//                                           InfoPanelLayouts.cpp (its content: InfoPanelContent.cpp)
//   progress map                            screens/ProgressMap.cpp
//   demonstration                           demo/AutoPlay.cpp, demo/AutoPlayScreenshots.cpp,
//                                           quiz/QuizAutoPlay.cpp
//   catalogue texts and look-ups            core/AminoAcidCatalogueOperations.cpp
//   record keys                             records/RecordKeys.cpp
//   quiz parameters and clock               quiz/QuizParameterOperations.cpp, quiz/QuizClock.cpp
//   options and what they show              quiz/MultipleChoice.cpp (the types: quiz/QuizTypes.h)
//   quiz screen layout                      quiz/QuizLayout.cpp
//   running a quiz, answers                 quiz/QuizRun.cpp (judging: quiz/AnswerJudging.cpp)
//   results screen                          quiz/ResultsScreen.cpp
//   practice and card rounds                quiz/PracticeRoundOperations.cpp, quiz/CardRound.cpp
//   recap                                   quiz/RecapOperations.cpp
//   answer histories                        records/AnswerHistories.cpp (records/AnswerKeeping.cpp,
//                                           records/AnswerHistoryViews.cpp)
//   best results                            records/HighScores.cpp
//   selection, quick selection              records/SelectionOperations.cpp, QuickSelectionOperations.cpp,
//                                           records/SelectionNotice.cpp
//   sound and settings                      sound/SoundEffects.cpp, sound/SoundSetting.cpp
//   language chooser                        i18n/LanguageChooser.cpp
//   binding the scene and the handlers      core/SceneReferences.cpp, core/HandlerTable.cpp

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "anim/Routine.h"
#include "anim/Scheduler.h"
#include "core/CatalogueState.h"
#include "core/ControllerSceneReferences.h"
#include "core/FeatureModule.h"
#include "core/ParentWidthScaler.h"
#include "core/ScreenState.h"
#include "demo/DemoState.h"
#include "i18n/LanguageState.h"
#include "platform/AppInspector.h"
#include "platform/FrameApp.h"
#include "platform/Math.h"
#include "platform/Platform.h"
#include "quiz/PracticeState.h"
#include "quiz/QuizState.h"
#include "records/QuickSelection.h"
#include "records/RecordsState.h"
#include "screens/InfoPanelState.h"
#include "screens/ScrollSnapRect.h"
#include "sound/SoundState.h"

namespace residue {

class GameController : public FrameApp,
                       public AppInspector,
                       public ScreenState,
                       public ControllerSceneReferences,
                       public CatalogueState,
                       public QuizState,
                       public PracticeState,
                       public RecordsState,
                       public LanguageState,
                       public SoundState,
                       public DemoState,
                       public InfoPanelState,
                       public PageScrollerApp,
                       public FeatureHost {
public:
    explicit GameController(Platform& platform);
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // The controller made last by the scene's load step (null before).
    static GameController* Instance() { return _instance; }

    // The shared colours, fixed values every screen uses.
    static constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color fadedBlack{0.0f, 0.0f, 0.0f, 0.2f};
    static constexpr Color halfFadedBlack{0.0f, 0.0f, 0.0f, 0.5f};
    // A selected tile's percentage: softer than its name, yet readable (4.5:1)
    // on the palest to the reddest share colour; half-faded black is not.
    static constexpr Color percentageInk{0.0f, 0.0f, 0.0f, 0.75f};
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
    // Every frame while a sequence moves or a scroller glides, else the time to the next timed step.
    FrameDemand Demand() const override;
    // Unseen, the background's drift holds still.
    void SetSeen(bool seen) override { scheduler_.HoldIdleAnimations(!seen); }
    void TimePassed(double seconds) override { scheduler_.PassTime(seconds); }

    // What the scene lacks for this app (objects, sprites, clips, colours,
    // handlers), one entry each; Start refuses to run while it is non-empty.
    const std::vector<std::string>& startErrors() const { return startErrors_; }
    // The heading of the one line that lists them.
    static constexpr std::string_view kSceneCannotRunThisApp = "The scene cannot run this app";
    bool started() const { return started_; }

    // For automation: the screen shown, the input gates and the running quiz.
    int CurrentScreen() const override;
    std::map<std::string, std::string> Gates() const override;
    std::map<std::string, std::string> Facts() const override;

    Platform& platform() override { return platform_; }
    Scene& scene() { return platform_.scene; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineHandle StartRoutine(Routine routine) override { return scheduler_.Start(std::move(routine)); }

    const std::string& CurrentLanguage() const { return _currentLanguage; }

    // The modules of the features beyond the first screens (FeatureModule.h):
    // attached before Start, which binds them; told of every screen shown and
    // every question; a key offered to them first.
    void AttachFeature(FeatureModule& feature) { features_.push_back(&feature); }
    bool PressFeatureKey(AppKey key, bool focusShown);
    // Whether a feature takes the answers of the round on the quiz screen (typed answers).
    bool FeatureTakesAnswers() const;
    // What the modules ask of the controller (FeatureHost).
    void ShowScreen(int screen) override { ShowMenu(screen, false); }
    RoundPlace CurrentRoundPlace() const override {
        return {currentQuestionNum, numOfQuestions, isPracticeRound, IsCardRound() && cardRoundKind == RoundKind::Review};
    }
    QuestionOnScreen CurrentQuestionOnScreen() const override;
    void RecordAnswer(bool isCorrect, int responseMs) override;
    Routine FinishAnswer() override { return NextQuestionOrResults(isAutoPlay); }
    void TellAnswerGiven() override;
    std::vector<const AminoAcid*> OptionsAwaitingTap() const override;
    void GiveHint(std::span<const int> slotsTakenAway) override;
    void SetCanClickBackButton(bool canClick) override { canClickBackButton = canClick; }
    bool IsDemonstrationPlaying() const override { return isAutoPlay; }
    void SlideQuestionAway() override { StartRoutine(QuestionElementMoveLeft(*q_MC_Question, false, 4.0f)); }
    void ShowQuestionText(const std::string& text) override;
    void SetOption(int slot, AminoAcid& aa, const std::string& text) override;
    // The module that asks the question on screen itself, or null.
    FeatureModule* QuestionOwner() const;
    const Language& CurrentTexts() const override;
    void StartCardRound(std::vector<RoundQuestion> questions, RoundKind kind) override;
    std::span<AminoAcid* const> AminoAcids() const override { return aminoAcids; }
    std::string LocalizedPolarity(const AminoAcid& aa) const override { return GetLocalizedPolarity(aa); }
    std::string CodonLine(const AminoAcid& aa) const override { return GetMenuThreeCodonString(aa); }
    std::string AnswerHistoryOf(const AminoAcid& aa) const override;
    std::string PairTitle() const override;
    Color ShareColor(float share) const override { return ColorDependingOnPercent(share); }

    // Navigation: showing a screen (ScreenTable.h holds each screen's facts),
    // the back button and the main navigation buttons.
    void ShowMenu(int menuNum, bool isStartUp);
    void ClickBackButton();
    void Click_Settings_Button();
    void ClickStart_Menu1();
    void ClickStart_Menu2();
    void ClickStartButton();
    Routine ClickStart_Menu1_IE();
    Routine ClickStart_Menu2_IE();
    Routine ClickStart_Menu3_IE();
    // Entry steps of the screen table that are not another subsystem's operation.
    void MoveAminoAcidInfoToShownScreen();

    // Shared transitions.
    Routine MenuButtonFade(SceneObject& buttonObj, bool isFadeIn, bool isScale);
    Routine MenuButtonTransitionIn();
    Routine MenuButtonTransitionOut(SceneObject& clickedButton) override;
    Routine ClickSmallButtonLerp(SceneObject& obj, float pressScale, float speed);
    Routine DelayedStartLerps();
    void HideObjectsForDelayedStart(bool isHide);

    // Background drift.
    void MoveBackgroundElementsDown();
    Routine MoveBackgroundImagesDown(SceneObject& obj);

    void PlayChangeMenuAudio() override;
    void PlayBackButtonAudio() override;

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
    // Hands an address to the opener; a failure is one warning line naming
    // `what` it was. Whether a handler took it.
    bool OpenAddress(std::string_view what, std::string_view address);

    // The quiz-type chooser: its two page scrollers, restoring the last pair
    // and keeping the question and answer types apart.
    // Makes a page scroller for every scene object that declares one (done by
    // the start step); returns the scene's faults in their settings.
    std::vector<std::string> MakePageScrollers();
    // Makes a ParentWidthScaler for every scene object that declares one.
    std::vector<std::string> MakeParentWidthScalers();
    std::deque<ParentWidthScaler>& parentWidthScalers() { return parentWidthScalers_; }
    ScrollSnapRect* ScrollerOf(const SceneObject& scroller);
    const ScrollSnapRect* ScrollerOf(const SceneObject& scroller) const;
    // The page a chooser scroller shows (0 when the object carries no scroller).
    int CurrentScrollerPage(const SceneObject& scroller) const;
    Routine ShowPreviousQuestionAnswerConfig_IE();
    // Both chooser pagers straight to these pages, without sound or glide.
    void JumpChooserPagers(int questionPage, int answerPage);
    bool AutoChangeAnswerOptionMenu2();
    // Whether the learner may turn the chooser's pages.
    void LockChooserPagers(bool locked);

    // The amino acid information panel: opening it from a tile or a results
    // box, its two layouts, and closing it (which any screen change does first).
    void ClickMoreInfoButton();
    void MoreInfoMenuThree(SceneObject& clickedButton);
    Routine MoreInfoTransition(SceneObject& clickedButton);
    void ClickMoreInfoButtonCancel();
    Routine AminoInfoBackContentsFade(bool isFadeIn, float speed);
    Routine AminoInfoBackFadeInAndCanClickAminoAcids();
    void AssignAminoAcidInfoPositions();
    void AdjustAminoAcidInfoBoxSize(bool isLarge);

    // The progress map: the title screen's way there, filling the map from the
    // store when it is shown, and a cell opening the chooser on its pair.
    void ClickProgress_Menu1();
    Routine ClickProgress_Menu1_IE();
    void UpdateProgressMap();
    void ClickProgressMapCell(std::string_view pairArgument);
    Routine ClickProgressMapCell_IE(SceneObject& cell, int questionPage, int answerPage);

    // The demonstration: it plays the app by itself, language after language,
    // saving six screenshots per language (screenshot mode) or showing the
    // recording marker (recording mode). The tools panel starts it.
    void ClickAutoPlay(bool isScreenshots);
    void StartGameAutoPlay();
    Routine AutoPlayMenus();
    Routine AutoPlayMenuThree();
    Routine AutoPlayStartQuiz();
    // Saves a screenshot in screenshot mode; -1 takes the next quiz number.
    void AutoCaptureScreenshot(int thisScreenshotNumber);
    void SetupMenuThreeForAutoPlay();
    // After the last language: the app is the learner's again, on the title screen.
    void FinishAutoPlay();

    // Catalogue texts and look-ups.
    // The codons in a random order, in the lines that let them be largest in the label.
    std::string CreateCodonString(const AminoAcid& aa, const TextLabel& shownIn);
    // The name as a label shows it alone: in languages that may break a line
    // between any two characters, it never breaks inside the name.
    std::string NameAsShown(const AminoAcid& aa) const;
    std::string GetMenuThreeCodonString(const AminoAcid& aa) const;
    AminoAcid& ThreeLetterCodeToAminoAcid(std::string_view threeLetterCode);

    // Stored records: keys of the current question/answer pair.
    std::string GetPreviousHighScoreKey() const;
    std::string GetPreviousAnsKey(const AminoAcid& aminoAcid) const;
    std::string GetPreviousAminoAcidActivityKey(const AminoAcid& aminoAcid) const;

    // Quiz parameters, the question list and the quiz clock.
    // False, storing nothing, when both scrollers show the same type.
    bool SetQuizParameters();
    void GenerateQuestionList();
    std::vector<int> ShuffleNumbers(std::span<const int> nums);
    void shuffleQuestions(std::span<const int> questionNumbers);
    void InitializeQuestionParameters();
    void GetAutoPlayQuestionList();
    Routine startTimer();
    void StopTimer();

    // The options of a question and what the question and options show.
    void AssignMultipleChoiceOptions();
    AminoAcid& GetAminoAcidForMCpolarity(AminoAcid& thisAnswerAA, std::string_view thisPolarity);
    void ChangeDisplayedQuestion();
    void ChangeDisplayedMCOption(SceneObject& img, SceneObject& txt, const AminoAcid& aa);

    // The quiz screen's arrangement for four or six options and the options' entrance.
    void InitializeMultipleChoiceOptionPositions();
    void SetMCSizes(std::span<SceneObject* const> mcOpts, std::span<SceneObject* const> mcOptsImgs, Vec3 mcSize,
                    Vec3 mcImgSize);
    void InitializeQuestionPosition();
    void AdjustMCFontSize();
    void AdjustMCCorrectImageSizes();
    Routine InitializeMultipleChoiceOptions();

    // Running a quiz: its start, each question, a tap judged with its feedback, the score.
    void StartMultipleChoiceQuiz();
    void NewQuestion();
    Routine QuestionElementMoveLeft(SceneObject& obj, bool isFadeIn, float speed);
    void ClickMCButton1();
    void ClickMCButton2();
    void ClickMCButton3();
    void ClickMCButton4();
    void ClickMCButton5();
    void ClickMCButton6();
    void ClickMCButton(SceneObject& obj, AminoAcid* answerAminoAcid);
    Routine MultipleChoiceAnswerTransition(SceneObject& currentObj, AminoAcid& answerAminoAcid);
    // A hint's taking an option away: it fades out and takes no tap.
    void TakeAwayOption(int slot);
    // After an answer's feedback: the next question comes in, or the round ends on the results.
    Routine NextQuestionOrResults(bool isAutoPlayQuiz);
    // An answer judged: counted, sounded, kept in the history and noted for the round, in this order.
    void TakeAnswer(bool isCorrect);
    void UpdateScore(bool isCorrect);
    // The demonstration's answers: the right option tapped 1.5 s after each
    // question, and after the first answer's feedback its screenshot or the
    // recording marker hidden.
    Routine AutoClickNextQuestion();
    Routine AutoPlayAfterFirstAnswerFeedback();

    // The results screen: its text, the boxes of the asked amino acids and its entrance.
    void SetEndScoreText();
    void UpdateEndAminoAcidBoxes();
    Routine EndScoreTransition();
    Routine EndAminoAcidsTransition(bool isHide);

    // Practising the mistakes: the results screen's practice button starts a
    // round of the amino acids answered wrong, asking each again until it is
    // answered right; the round records histories but no best result and no
    // finished game.
    void ClickPracticeMistakes();
    Routine ClickPracticeMistakes_IE();
    void StartPracticeRound();
    // Notes one answer of the running quiz or round (and, in a practice round,
    // asks a wrongly answered amino acid again at the end).
    void NoteRoundAnswer(bool isCorrect);
    // A round of a feature module's questions, each for its own pair: the
    // pair and layout of question n, and the round's results text.
    void ApplyCardRoundQuestion(int n);
    void SetCardRoundEndScoreText();
    bool IsCardRound() const { return !cardRound.empty(); }
    // The end of a practice round: its results text and boxes.
    void SetPracticeEndScoreText();
    void UpdatePracticeEndAminoAcidBoxes();

    // The recap beside the results: accuracy, best streak, right first time
    // and those to keep practising. The results' entrance hides it with the
    // boxes and brings it in with them, and the practice button with restart.
    void UpdateRecap();
    void HideRecap();
    void FadeInRecap();
    Routine PracticeButtonFadeIn();

    // Answer histories and screen 3's percentages and order.
    void UpdatePreviousAnswersScores(bool isCorrect);
    Color ColorDependingOnPercent(float deci) const;
    void UpdateHighScores_Menu3();
    void OrderAminoAcidsByFractionCorrect();
    void OrderAminoAcidsByQuestionNum(std::span<AminoAcid* const> aminoAcidArray);
    void UpdateProgressBar(const AminoAcid& aa);

    // Best results.
    std::string GetHighScoreString(std::string_view key) const;
    void CheckAndUpdateHighScore();
    std::string GetHighScoreString_Menu2() const;
    void UpdateHighScoreString_Menu2() override;

    // Selection.
    void ClickAminoAcid_Menu2();
    void PlayChangeButtonActivityAudio();
    void ChangeAminoAcidActivity(SceneObject& clickedObj);
    void UpdateAminoAcidActivity(SceneObject& obj, AminoAcid& aa, bool changeActivity);
    void UpdateAllAminoAcidActivity();
    void GetSelectedAminoAcidsSettings();
    // Quick selection: the whole selection of the pair in one tap ("all",
    // "none", a side-chain class or "weakest"), stored as ordinary records.
    void ClickQuickSelect(std::string_view argument);
    void ApplyQuickSelection(QuickSelection selection);
    // A short line over the foot of the grid for a few seconds, saying why a
    // tap changed nothing.
    void ShowSelectionNotice(std::string_view text);
    Routine SelectionNoticeIE(int serial);

    // Sound and the settings screen.
    void InitializeIsSoundOn();
    void AddSoundsToButtons();
    void PlayAnswerFeedbackAudio(bool isCorrect);
    void PlayEndOfLevelAudio(float thisWait);
    Routine PlayEndOfLevelAudioIE(float thisWait);
    // A page scroller's own source (quieter) and its page-turn sound.
    AudioSource& AddScrollerPageAudioSource(SceneObject& owner) override;
    void PlayScrollerPageAudio(AudioSource& source) override;
    bool ReducesMotion() const override { return scheduler_.reducedMotion(); }
    void SetReducedMotion(bool reduced) override { scheduler_.SetReducedMotion(reduced); }
    void SoundOnOffSwitch(bool isSwitchOn);
    void ChangeSoundSwitchButtonColor(SceneObject& objToInactivate, SceneObject& objToActivate);
    void ClickSoundOnButton();
    void ClickSoundOffButton();
    Routine ClickSoundOnButtonIE();
    Routine ClickSoundOffButtonIE();

    // Localisation: the language chooser and confirming a language.
    std::string GetLocalizedPolarity(const AminoAcid& aa) const;
    void ChangeCurrentLanguageString();
    void InitializeCurrentSelectedLanguageSquare();
    void ClickLanguageButton();
    Routine ClickLanguageButtonIE();
    void ClickLanguageOption();
    void ClickConfirmLanguage();
    Routine ClickConfirmLanguage_IE();

private:
    static GameController* _instance;
    friend std::vector<std::string> BindSceneReferences(GameController& controller);
    std::vector<std::string> BindHandlers();
    void AssembleReferenceArrays();
    void BuildCatalogue();
    void ChooseStartLanguage();
    void RunComponentFrameSteps();
    Routine ChangeLanguageAndInitializeScrollers();
    void ApplyWideScreenAdjustment();
    void ApplyStartUpLayout();
    // Follows the window's height: on a tall one the shared buttons keep to its bottom edge.
    void KeepStandardButtonsAtTheBottomEdge();
    SceneObject* MarkImageOf(const SceneObject& option) const;
    // The colour the scene gives an option card.
    Color RestingColorOf(const SceneObject& option) const;
    // Steps shared by a quiz and a practice round once the questions are known.
    void ShowFirstQuestion();
    // Shows and tints the results boxes: no value hides a box, true tints it right.
    void FillEndAminoAcidBoxes(const std::vector<std::optional<bool>>& resultsInCatalogueOrder);
    // Fades every picture and label under the part, hidden ones too, from 0 to 1.
    void FadeInParts(SceneObject& part, float speed);

    Platform& platform_;
    Scheduler scheduler_;
    std::string _currentLanguage;
    std::deque<ScrollSnapRect> pageScrollers_;  // one per scene object that declares one
    std::deque<ParentWidthScaler> parentWidthScalers_;
    std::vector<FeatureModule*> features_;
    std::vector<std::string> startErrors_;
    bool started_ = false;
    bool hasAppliedStartUpLayout_ = false;  // the start-up layout is applied only once
    float standardButtonsBelowCanvas_ = 0.0f;  // how far the window reaches below the canvas, in layout units
};

}  // namespace residue
