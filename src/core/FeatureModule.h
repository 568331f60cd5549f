#pragma once

// Features beyond the first screens (the study deck, typed answers, the
// properties round...) are modules of their own: each keeps its own state
// and screen logic and meets the controller only through the two interfaces
// here. A module asks the controller, as a FeatureHost, for the few things
// every screen shares; the controller tells a module, as a FeatureModule,
// when one of its screens is shown, offers it keys and asks it for facts. The
// scene names a module's handlers on its buttons as it names the controller's.

#include <functional>
#include <map>
#include <optional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "anim/Routine.h"
#include "anim/Scheduler.h"
#include "platform/AnswerEvent.h"
#include "platform/KeyboardInput.h"
#include "platform/Platform.h"

namespace residue {

struct AminoAcid;
struct Language;

// How far the round on the quiz screen has got.
struct RoundPlace {
    int questionNum = 0;     // 1-based; 0 before the first question
    int numOfQuestions = 0;  // a practice round grows as wrong answers come back
    bool isPractice = false;
    bool isReview = false;
};

// One question of a round a module asks for: its own pair and amino acid.
struct RoundQuestion {
    std::string questionType;
    std::string answerType;
    int catalogueNumber = 1;  // 1-based, as in the question lists
};

// The question on the quiz screen: its pair and the amino acid asked (null before the first question).
struct QuestionOnScreen {
    std::string questionType;
    std::string answerType;
    const AminoAcid* question = nullptr;
};

// What a module may ask of the controller.
class FeatureHost {
public:
    virtual ~FeatureHost() = default;
    virtual Platform& platform() = 0;
    virtual RoutineHandle StartRoutine(Routine routine) = 0;
    // Shows a screen as every screen is shown (closing the information panel, the entrance...).
    virtual void ShowScreen(int screen) = 0;
    virtual int CurrentScreen() const = 0;
    virtual RoundPlace CurrentRoundPlace() const = 0;
    virtual QuestionOnScreen CurrentQuestionOnScreen() const = 0;
    // An answer the module took (a typed one): counted, sounded and recorded
    // exactly as a tapped option's, with its time from the question being ready.
    virtual void RecordAnswer(bool isCorrect, int responseMs) = 0;
    // After the answer's feedback: the next question, or the round's results.
    virtual Routine FinishAnswer() = 0;
    // A module took the answer to the question on screen (a typed one, as it
    // is checked): every module hears of it as of a tapped option.
    virtual void TellAnswerGiven() = 0;
    // The amino acids of the option slots of the question on screen, slot by
    // slot, while its options wait for a tap; empty otherwise (a typed round).
    virtual std::vector<const AminoAcid*> OptionsAwaitingTap() const = 0;
    // A hint was given for the question on screen: its answer is recorded as
    // hinted (right, but not right first time), and these option slots
    // (1-based; never the right one) fade out and take no tap until the next
    // question's options come in.
    virtual void GiveHint(std::span<const int> slotsTakenAway) = 0;
    // The back button's gate, closed while an answer's feedback runs.
    virtual void SetCanClickBackButton(bool canClick) = 0;
    virtual bool IsDemonstrationPlaying() const = 0;
    // The question box slides away to the left, as after a tapped answer.
    virtual void SlideQuestionAway() = 0;
    // For a module that asks its own questions: the question box's text, and
    // an option slot (1-based) standing for an amino acid with its text.
    virtual void ShowQuestionText(const std::string& text) = 0;
    virtual void SetOption(int slot, AminoAcid& aa, const std::string& text) = 0;
    // The current language's record (its texts shaped for display); its
    // languageName is the table's name of the language in use.
    virtual const Language& CurrentTexts() const = 0;
    // The twenty records in catalogue order, names in the current language.
    virtual std::span<AminoAcid* const> AminoAcids() const = 0;
    // The side-chain class and the codon line as the information panel shows them.
    virtual std::string LocalizedPolarity(const AminoAcid& aa) const = 0;
    virtual std::string CodonLine(const AminoAcid& aa) const = 0;
    // The stored answer history of an amino acid for the pair last chosen,
    // and that pair's title as the information panel writes it.
    virtual std::string AnswerHistoryOf(const AminoAcid& aa) const = 0;
    virtual std::string PairTitle() const = 0;
    // The shared colours a share of right answers is shown in.
    virtual Color ShareColor(float share) const = 0;
    // The title screen's way out: the tapped button fades and shrinks away.
    virtual Routine MenuButtonTransitionOut(SceneObject& clickedButton) = 0;
    virtual void PlayChangeMenuAudio() = 0;
    virtual void PlayBackButtonAudio() = 0;
    // Starts a round of these questions on the quiz screen, each laid out for
    // its own pair (four or six options), with the quiz's feedback and sounds
    // and its answers kept as `kind`; it ends on the results screen with the
    // recap, keeps no best result and counts no finished quiz. Back leads to
    // the title screen, and the results' restart asks the module again.
    virtual void StartCardRound(std::vector<RoundQuestion> questions, RoundKind kind) = 0;
    // The learner's "reduce motion" setting, which every visual step reads.
    virtual bool ReducesMotion() const = 0;
    virtual void SetReducedMotion(bool reduced) = 0;
};

// A handler the scene may name on a module's button.
struct FeatureHandler {
    std::string_view name;
    std::function<void(std::string_view argument)> call;
};

// What the controller asks of a module.
class FeatureModule {
public:
    virtual ~FeatureModule() = default;
    // At the controller's start, before the first screen: binds the module's
    // scene objects. Every one the scene lacks is one entry.
    virtual std::vector<std::string> Bind(Scene& scene) = 0;
    // The handlers the scene may name on the module's buttons.
    virtual std::vector<FeatureHandler> Handlers() = 0;
    // A screen has just been shown (every screen, after its own entry steps).
    virtual void ScreenShown(int screen) { (void)screen; }
    // Where back leads from one of the module's screens, when not where the
    // screen table says (a screen reached from two places returns to the one it came from).
    virtual std::optional<int> BackTarget(int screen) const {
        (void)screen;
        return std::nullopt;
    }
    // The start-up has put the learner's language on every screen (a language
    // confirmed later shows the title screen again, which ScreenShown tells).
    virtual void LanguageApplied() {}
    // A quiz, practice or review round is about to show its first question.
    virtual void RoundStarting() {}
    // Whether the module takes the answers of the round now on the quiz screen
    // itself, in place of the options (a typed round).
    virtual bool TakesAnswers() const { return false; }
    // The key of the best result of the round now ending, when the module keeps
    // it apart from the pair's ordinary one.
    virtual std::optional<std::string> BestResultKey() const { return std::nullopt; }
    // The chooser shows this pair (at every page turn).
    virtual void ChooserPairShown(std::string_view questionType, std::string_view answerType) {
        (void)questionType;
        (void)answerType;
    }
    // A question of a quiz, practice or review round is on the quiz screen.
    virtual void QuestionShown() {}
    // The question on screen has just been answered (an option tapped, a typed
    // answer checked); its feedback follows.
    virtual void AnswerGiven() {}
    // Whether the module asks the round's questions of this question type
    // itself (the properties round's): it then says how many options they
    // have, fills the question box and the option slots (through FeatureHost)
    // and names the round on its results.
    virtual bool OwnsQuestionType(std::string_view questionType) const {
        (void)questionType;
        return false;
    }
    virtual int OptionCount() const { return 4; }
    virtual void ShowOwnQuestion() {}
    virtual void AssignOwnOptions() {}
    virtual std::string RoundTitle() const { return {}; }
    // A key, before the keyboard's own navigation: true when the module took
    // it. `focusShown` tells whether the keyboard's focus ring is on a control.
    virtual bool PressKey(AppKey key, bool focusShown) {
        (void)key;
        (void)focusShown;
        return false;
    }
    // The results' restart after a round of StartCardRound: true when this
    // module started that round and takes the restart.
    virtual bool RestartCardRound() { return false; }
    // The information panel has been filled for this amino acid and is about to open.
    virtual void InformationPanelFilled(const AminoAcid& aa) { (void)aa; }
    // Facts for automation ("deck.card", ...).
    virtual void AddFacts(std::map<std::string, std::string>& facts) const { (void)facts; }
};

}  // namespace residue
