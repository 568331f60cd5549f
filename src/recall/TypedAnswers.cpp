/*
 * Runs the answer field of a typed round, from the chooser's toggle to the feedback after an
 * answer. RoundStarting decides once whether the round is typed; QuestionShown then opens an empty
 * field, the text input calls change typedText, caret and composition, and ShowField redraws the
 * label from those three. SubmitTypedAnswer closes the field, judges the text against
 * KeyOfQuestion and starts AnswerFeedback, which records the answer, plays the animation and hands
 * over to the host. WantsText is the shared gate: input, submitting and hints do nothing unless it
 * holds. Bind must have found the scene objects before the other methods run, since they use the
 * pointers unchecked.
 */
#include "recall/TypedAnswers.h"

#include <cmath>

#include "anim/Transitions.h"
#include "core/AminoAcid.h"
#include "core/AminoAcidTable.h"
#include "core/LabelText.h"
#include "core/ScreenNumbers.h"
#include "i18n/Language.h"
#include "i18n/LocalDigits.h"
#include "i18n/ReadingDirection.h"
#include "i18n/SourceTexts.h"
#include "i18n/TextSlots.h"
#include "platform/SceneGeometry.h"
#include "recall/HintChoice.h"
#include "recall/TextFolding.h"
#include "recall/TypedField.h"
#include "records/HighScore.h"
#include "records/StoreKeys.h"

namespace residue {

namespace {

// The option's look and timings: the tap's press, a right answer's bounce, a
// wrong one's shake, and the wait before the next question.
constexpr float kPressSpeed = 5.0f;
constexpr float kTintSpeed = 5.0f;
constexpr float kBounceSpeed = 7.0f;
constexpr float kSettleSpeed = 10.0f;
constexpr float kShakeSpeed = 10.0f;
constexpr float kShakeDegrees = 7.0f;
// Long enough to read the right answer under the field.
constexpr float kWrongAnswerShownSeconds = 1.6f;
// The wait for a right answer with a slip, whose correct spelling is shown to be read; a plain
// right answer shows no such line and waits 0.1 seconds.
constexpr float kSlipShownSeconds = 1.0f;
constexpr float kFadeSpeed = 5.0f;

constexpr Color kFieldColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRightColor{0.6f, 1.0f, 0.5f, 1.0f};  // the options' light green and light red
constexpr Color kWrongColor{1.0f, 0.6f, 0.5f, 1.0f};
// The placeholder's ink on the white field: soft, yet 4.5:1.
constexpr std::string_view kPlaceholderInk = "<color=#1B2330B3>";
// What the input method composes, shown in place in the app's own colour.
constexpr std::string_view kCompositionInk = "<color=#13837F>";
// Holds real color tags, so it must be joined on after the typed text has been through
// WithoutTags; passed through it, the tags would show as characters.
constexpr std::string_view kCaret = kTypedCaret;
constexpr std::string_view kLetterSlot = "{letter}";

}  // namespace

// Looks up the objects and sprites and returns one message per missing object, so that a broken
// scene reports its gaps in one go instead of stopping at the first. An empty list means that the
// pointers can be used.
std::vector<std::string> TypedAnswers::Bind(Scene& scene) {
    std::vector<std::string> faults;
    const auto find = [&](std::string_view name) {
        SceneObject* object = scene.Find(name);
        if (!object) faults.push_back("no object named " + std::string(name) + " (typed answers)");
        return object;
    };
    m2_TypeAnswer = find("m2_TypeAnswer");
    m2_TypeAnswer_Icon = find("m2_TypeAnswer_Icon");
    m2_TypeAnswer_Text = find("m2_TypeAnswer_Text");
    m2_highScore_Text = find("m2_highScore_Text");
    m2_highScore_Time_Text = find("m2_highScore_Time_Text");
    m2_Trophy = find("m2_Trophy");
    q_MC_Options = find("q_MC_Options");
    q_Typed = find("q_Typed");
    q_Typed_Field = find("q_Typed_Field");
    q_Typed_Text = find("q_Typed_Text");
    q_Typed_Mark = find("q_Typed_Mark");
    q_Typed_Check = find("q_Typed_Check");
    q_Typed_Check_Text = find("q_Typed_Check_Text");
    q_Typed_Feedback = find("q_Typed_Feedback");
    q_Typed_Hint = find("q_Typed_Hint");
    toggleOn = scene.FindSprite("typeAnswerOn");
    toggleOff = scene.FindSprite("typeAnswerOff");
    rightMark = scene.FindSprite("correctWhiteImageFadedLarge");
    wrongMark = scene.FindSprite("incorrectWhiteImageFadedLarge");
    if (toggleOn == kNoSprite || toggleOff == kNoSprite) faults.push_back("missing sprite typeAnswerOn or typeAnswerOff");
    // Hiding needs both pointers, and one of them may be null if anything was missing.
    if (faults.empty()) {
        q_Typed->SetActive(false);
        m2_TypeAnswer->SetActive(false);
    }
    return faults;
}

// The names are the keys by which a click reaches this class, so they must match those the scene's
// buttons use. The lambdas hold `this`: the object has to outlive the handlers.
std::vector<FeatureHandler> TypedAnswers::Handlers() {
    return {
        {"ClickTypeAnswer", [this](std::string_view) { ClickTypeAnswer(); }},
        {"ClickTypedCheck", [this](std::string_view) { SubmitTypedAnswer(); }},
    };
}

// TypedAnswerTypeOf serves only as a test here, its output being unused. A missing entry reads as
// 0, so a pair counts as typed only once a 1 has been stored for it.
bool TypedAnswers::IsTypedPair(std::string_view questionType, std::string_view answerType) const {
    TypedAnswerType typed;
    if (questionType == answerType || !TypedAnswerTypeOf(answerType, typed)) return false;
    return host_->platform().store.GetInt(TypeAnswerKey(questionType, answerType), 0) == 1;
}

// Remembers the pair before testing it, because ClickTypeAnswer later works on the remembered one.
// With typing off it returns before touching the best result labels, leaving there what they
// already show.
void TypedAnswers::ChooserPairShown(std::string_view questionType, std::string_view answerType) {
    chooserQuestionType = std::string(questionType);
    chooserAnswerType = std::string(answerType);
    TypedAnswerType typed;
    // Structures and side-chain classes are always chosen: no toggle for them.
    const bool typeable = questionType != answerType && TypedAnswerTypeOf(answerType, typed);
    m2_TypeAnswer->SetActive(typeable);
    if (!typeable) return;
    const bool on = IsTypedPair(questionType, answerType);
    m2_TypeAnswer_Icon->image()->SetSprite(on ? toggleOn : toggleOff);
    const std::string& language = host_->CurrentTexts().languageName;
    SetLabelText(m2_TypeAnswer_Text,
                 DisplayLine(SourceTextsOf(language).typeTheAnswer, language, host_->platform().shaper));
    if (!on) return;
    // With typing on, the best result shown is the typed rounds' own.
    const HighScoreLine line = MakeHighScoreLine(
        ParseHighScoreString(GetHighScoreString(host_->platform().store, TypedHighScoreKey(questionType, answerType))));
    SetLabelText(m2_highScore_Text, LocalNumber(line.score));
    SetLabelText(m2_highScore_Time_Text, LocalNumber(line.time));
    m2_Trophy->SetActive(line.hasResult);
}

std::string TypedAnswers::LocalNumber(std::string_view number) const {
    return IsRightToLeft(host_->CurrentTexts().languageName) ? EasternArabicDigits(number) : std::string(number);
}

// Flips the stored choice for the pair on the chooser and redraws through ChooserPairShown. An
// empty answer type means that no pair has been shown yet.
void TypedAnswers::ClickTypeAnswer() {
    if (host_->CurrentScreen() != kChooserScreen || chooserAnswerType.empty()) return;
    // The state before the click. Below, `on` therefore means that typing has just been switched
    // off.
    const bool on = IsTypedPair(chooserQuestionType, chooserAnswerType);
    host_->platform().store.SetInt(TypeAnswerKey(chooserQuestionType, chooserAnswerType), on ? 0 : 1);
    host_->PlayChangeMenuAudio();
    // The best result line goes back to the chosen rounds' when typing is switched off.
    ChooserPairShown(chooserQuestionType, chooserAnswerType);
    // ChooserPairShown fills in the best result only when typing is on, so after switching off the
    // labels would keep the typed rounds' numbers without this step.
    if (on) {
        const HighScoreLine line = MakeHighScoreLine(ParseHighScoreString(
            GetHighScoreString(host_->platform().store, HighScoreKey(chooserQuestionType, chooserAnswerType))));
        SetLabelText(m2_highScore_Text, LocalNumber(line.score));
        SetLabelText(m2_highScore_Time_Text, LocalNumber(line.time));
        m2_Trophy->SetActive(line.hasResult);
    }
}

// Fixes isTypedRound for the whole round; a change of the stored choice takes effect at the next
// start. The field stays closed, and input is refused, until QuestionShown opens it.
void TypedAnswers::RoundStarting() {
    const QuestionOnScreen round = host_->CurrentQuestionOnScreen();
    // A review round lays out each question for its own pair: always chosen.
    isTypedRound = !host_->IsDemonstrationPlaying() && !host_->CurrentRoundPlace().isReview &&
                   IsTypedPair(round.questionType, round.answerType);
    isFieldOpen = false;
    typedText.clear();
    caret = 0;
    composition.clear();
    lastVerdict = TypedVerdict::Empty;
    ShowTypedOrOptions();
}

// Shows exactly one of the two areas, going by isTypedRound, so callers must set that flag first.
void TypedAnswers::ShowTypedOrOptions() {
    q_MC_Options->SetActive(!isTypedRound);
    q_Typed->SetActive(isTypedRound);
}

void TypedAnswers::ScreenShown(int screen) {
    // Leaving the quiz screen (back, or the results) ends the typed round.
    if (screen == kQuizScreen || !isTypedRound) return;
    isTypedRound = false;
    isFieldOpen = false;
    composition.clear();
    ShowTypedOrOptions();
}

// Gives a key only while the round is typed. ScreenShown ends the typed round when another screen
// comes up, so the key has to be asked for before that; afterwards the result is nullopt.
std::optional<std::string> TypedAnswers::BestResultKey() const {
    if (!isTypedRound) return std::nullopt;
    const QuestionOnScreen round = host_->CurrentQuestionOnScreen();
    return TypedHighScoreKey(round.questionType, round.answerType);
}

// Undoes what the last question's feedback left behind: a tinted, transparent field, a visible
// mark, and perhaps a feedback or hint line. A new question also gets a fresh hint.
void TypedAnswers::QuestionShown() {
    if (!isTypedRound) return;
    typedText.clear();
    caret = 0;
    composition.clear();
    lastVerdict = TypedVerdict::Empty;
    // The field comes in as an option does: at its own size and tilt, fading in.
    q_Typed_Field->SetLocalScale({1.0f, 1.0f, 1.0f});
    q_Typed_Field->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    q_Typed->SetActive(true);
    host_->StartRoutine(Transitions::SetImageColor(*q_Typed_Field, kFieldColor.WithAlpha(0.0f)));
    host_->StartRoutine(Transitions::FadeImageLerp(*q_Typed_Field, 0.0f, 1.0f, kFadeSpeed));
    host_->StartRoutine(Transitions::FadeTextLerp(*q_Typed_Text, 0.0f, 1.0f, kFadeSpeed));
    q_Typed_Feedback->SetActive(false);
    q_Typed_Hint->SetActive(false);
    isHinted = false;
    q_Typed_Mark->image()->SetEnabled(false);
    const std::string& language = host_->CurrentTexts().languageName;
    SetLabelText(q_Typed_Check_Text, DisplayLine(SourceTextsOf(language).check, language, host_->platform().shaper));
    // Must come before ShowField, which draws the caret only in an open field.
    isFieldOpen = true;
    // Response time counts from here, so the fade-in is part of it.
    fieldReadyTime = host_->platform().clock.RealTime();
    host_->SetCanClickBackButton(true);
    ShowField();
}

// Rebuilds the whole label from typedText, caret and composition, and has to be called after any
// change to them or to isFieldOpen. With "Val", the caret at 1 and nothing composed, it draws "V",
// the caret, then "al".
void TypedAnswers::ShowField() {
    const std::string& language = host_->CurrentTexts().languageName;
    const ArabicShaper& shaper = host_->platform().shaper;
    const std::string_view caretShown = isFieldOpen ? kCaret : std::string_view();
    const std::string_view before = std::string_view(typedText).substr(0, caret);
    // substr throws if the offset lies past the end, so caret must never exceed typedText.size().
    // The editing functions return a matching pair of text and caret for this reason; store both
    // together.
    const std::string_view after = std::string_view(typedText).substr(caret);
    std::string shown;
    if (typedText.empty() && composition.empty()) {
        // The caret stands where a line of the language starts.
        const std::string placeholder = std::string(kPlaceholderInk) +
                                        WithoutTags(DisplayLine(SourceTextsOf(language).typeHere, language, shaper)) +
                                        "</color>";
        // The string is in drawn order, left to right. A line that starts at the right therefore
        // has its caret after the placeholder.
        shown = IsRightToLeft(language) ? placeholder + std::string(caretShown) : std::string(caretShown) + placeholder;
    } else if (language == "Arabic") {
        // Shaped whole, in display order, the caret where it lands; a
        // composition is rare there and shown as typed, at the caret.
        shown = ShapedWithCaret(std::string(before) + composition, after,
                                [&](std::string_view line) { return DisplayLine(line, language, shaper); }, caretShown);
    } else {
        // Each piece of outside text goes through WithoutTags by itself, before the color tags are
        // put around it, so that only the tags added here take effect.
        shown = WithoutTags(before);
        if (!composition.empty()) shown += std::string(kCompositionInk) + WithoutTags(composition) + "</color>";
        shown += caretShown;
        shown += WithoutTags(after);
    }
    SetLabelText(q_Typed_Text, shown);
}

// The open-field test is what drops keystrokes and further submits while feedback plays, and the
// screen test drops them once the quiz screen is left.
bool TypedAnswers::WantsText() const {
    return isTypedRound && isFieldOpen && host_->CurrentScreen() == kQuizScreen;
}

Vec2 TypedAnswers::TextFieldCentre() const { return WorldCentre(*q_Typed_Field); }
Vec2 TypedAnswers::TextFieldSize() const { return WorldSize(*q_Typed_Field); }

// Committed text takes the place of what was being composed, so the composition is cleared rather
// than inserted as well. In a full field nothing is added, yet the composition still goes.
void TypedAnswers::TypeText(std::string_view text) {
    if (!WantsText()) return;
    const TypedLine line = InsertAtCaret({typedText, caret}, text);
    typedText = line.text;
    caret = line.caret;
    composition.clear();
    ShowField();
}

void TypedAnswers::ComposeText(std::string_view text) {
    if (!WantsText()) return;
    // Each call replaces the composition, since the input method hands over its current text in
    // full. Appending to an empty string is used for its cleaning: control characters are dropped
    // and the length is capped.
    composition = AppendTyped("", text);
    ShowField();
}

void TypedAnswers::EditText(TextEdit edit) {
    // While the input method composes, the editing keys are its own.
    if (!WantsText() || !composition.empty()) return;
    // Left moves on through text that runs right to left.
    const bool rightToLeft = RunsRightToLeft(typedText);
    const TypedLine line{typedText, caret};
    // Starts as a copy so that the two cases which set only the caret keep the text.
    TypedLine edited = line;
    switch (edit) {
        case TextEdit::EraseBefore: edited = EraseBeforeCaret(line); break;
        case TextEdit::EraseAfter: edited = EraseAfterCaret(line); break;
        case TextEdit::MoveLeft: edited = rightToLeft ? CaretForward(line) : CaretBack(line); break;
        case TextEdit::MoveRight: edited = rightToLeft ? CaretBack(line) : CaretForward(line); break;
        case TextEdit::MoveToStart: edited.caret = 0; break;
        case TextEdit::MoveToEnd: edited.caret = typedText.size(); break;
    }
    typedText = edited.text;
    caret = edited.caret;
    ShowField();
}

// Returns true even if the field is empty and SubmitTypedAnswer does nothing, so Return in an open
// field does not go on to a focused button.
bool TypedAnswers::PressKey(AppKey key, bool focusShown) {
    (void)focusShown;
    // In a typed round Return submits, whatever the keyboard's focus.
    if (key != AppKey::Activate || !WantsText()) return false;
    SubmitTypedAnswer();
    return true;
}

// Builds what the typed text is judged against, in the language current at the time of the call.
// Codon answers fill `codons`, the other types fill `right`. Without a question on screen only the
// type is set.
TypedAnswerKey TypedAnswers::KeyOfQuestion() const {
    const QuestionOnScreen round = host_->CurrentQuestionOnScreen();
    TypedAnswerKey key;
    TypedAnswerTypeOf(round.answerType, key.type);
    if (!round.question) return key;
    const AminoAcid& aa = *round.question;
    const LanguageTexts& texts = SourceTextsOf(host_->CurrentTexts().languageName);
    switch (key.type) {
        case TypedAnswerType::Name: key.right = SourceAminoAcidName(texts, CatalogueIndexOf(aa.threeLetterAbr)); break;
        case TypedAnswerType::OneLetter: key.right = aa.oneLetterAbr; break;
        case TypedAnswerType::ThreeLetter: key.right = aa.threeLetterAbr; break;
        case TypedAnswerType::Codon: key.codons = aa.codons; break;
    }
    // Holds the names of all the amino acids, the right one included, whatever the answer type.
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) key.others.emplace_back(SourceAminoAcidName(texts, i));
    return key;
}

// One answer that would do if typed, for the hint and the facts. If the codons are UUU and UUC
// this gives "UUU", while RightAnswerText gives "UUU, UUC".
std::string TypedAnswers::RightAnswerToType() const {
    const TypedAnswerKey key = KeyOfQuestion();
    if (key.type == TypedAnswerType::Codon) return key.codons.empty() ? std::string() : key.codons.front();
    return key.right;
}

std::string TypedAnswers::RightAnswerText() const {
    const QuestionOnScreen round = host_->CurrentQuestionOnScreen();
    if (!round.question) return {};
    const TypedAnswerKey key = KeyOfQuestion();
    if (key.type != TypedAnswerType::Codon) return key.right;
    std::string codons;
    for (const std::string& codon : key.codons) {
        if (!codons.empty()) codons += ", ";
        codons += codon;
    }
    return codons;
}

// Text still being composed counts as typed: "Val" with "ine" composed at its end is judged as
// "Valine".
void TypedAnswers::SubmitTypedAnswer() {
    if (!WantsText()) return;
    // Judged on a temporary copy, so that an Empty verdict returns with text, caret and
    // composition untouched and the input method can carry on.
    const TypedVerdict verdict = JudgeTypedAnswer(InsertAtCaret({typedText, caret}, composition).text, KeyOfQuestion());
    // An empty field is no answer: nothing happens until something is typed.
    if (verdict == TypedVerdict::Empty) return;
    const TypedLine line = InsertAtCaret({typedText, caret}, composition);
    typedText = line.text;
    caret = line.caret;
    composition.clear();
    // Closed before the redraw and the feedback: the caret disappears, and a second Return or
    // Check fails WantsText, so one question is not recorded twice.
    isFieldOpen = false;
    lastVerdict = verdict;
    // Stays off through the feedback; QuestionShown turns it on again.
    host_->SetCanClickBackButton(false);
    host_->TellAnswerGiven();
    ShowField();
    host_->StartRoutine(AnswerFeedback(verdict));
}

bool TypedAnswers::ShowHint() {
    if (!WantsText() || isHinted) return false;
    const std::string letter = FirstLetterOf(RightAnswerToType());
    if (letter.empty()) return false;
    // Set only once there is a letter to show, so a call that shows nothing does not use up the
    // question's hint.
    isHinted = true;
    const std::string& language = host_->CurrentTexts().languageName;
    std::string line(SourceTextsOf(language).hintStartsWith);
    // The slot is filled before DisplayLine so that the letter is shaped and ordered as part of
    // the line.
    FillSlot(line, kLetterSlot, letter);
    SetLabelText(q_Typed_Hint, WithoutTags(DisplayLine(line, language, host_->platform().shaper)));
    q_Typed_Hint->SetActive(true);
    host_->StartRoutine(Transitions::FadeTextLerp(*q_Typed_Hint, 0.0f, 1.0f, kFadeSpeed));
    return true;
}

// Plays the feedback as one sequence: awaited steps hold it up, while routines given to
// StartRoutine run alongside. Each scale step begins where the last ended (right: 1.0, 0.8, 1.2,
// 0.9, 1.0; wrong: 1.0, 0.8, 1.0), so changing one number means changing its neighbour, or the
// field jumps.
Routine TypedAnswers::AnswerFeedback(TypedVerdict verdict) {
    const bool isRight = IsRight(verdict);
    // Taken before the first wait, so the press animation is not counted. Ready at 12.0 and
    // answered at 14.35 seconds gives 2350; -1 stands for a start time that was never set.
    const int responseMs =
        fieldReadyTime < 0.0 ? -1
                             : static_cast<int>(std::lround((host_->platform().clock.RealTime() - fieldReadyTime) * 1000.0));
    SceneObject& field = *q_Typed_Field;
    co_await Transitions::ScaleLerp(field, 1.0f, 0.8f, kPressSpeed);
    host_->RecordAnswer(isRight, responseMs);
    q_Typed_Mark->image()->SetSprite(isRight ? rightMark : wrongMark);
    q_Typed_Mark->image()->SetEnabled(true);
    host_->StartRoutine(Transitions::FadeImageLerp(*q_Typed_Mark, 0.0f, 1.0f, 4.0f));

    const std::string& language = host_->CurrentTexts().languageName;
    const LanguageTexts& texts = SourceTextsOf(language);
    if (verdict != TypedVerdict::Right) {
        // The right answer under the field: after a wrong answer, and beside a forgiven slip.
        const std::string_view label = isRight ? texts.rightSpelling : texts.rightAnswer;
        std::string line(label);
        // The whole chain of || is the condition of the ?: here. The full-width colon brings its
        // own spacing, so no space follows it.
        line += language == "Japanese" || language == "ChineseSimplified" || language == "ChineseTraditional" ? "\uFF1A" : ": ";
        line += RightAnswerText();
        SetLabelText(q_Typed_Feedback, WithoutTags(DisplayLine(line, language, host_->platform().shaper)));
        // The right answer takes the hint's place.
        q_Typed_Hint->SetActive(false);
        q_Typed_Feedback->SetActive(true);
        host_->StartRoutine(Transitions::FadeTextLerp(*q_Typed_Feedback, 0.0f, 1.0f, kFadeSpeed));
    }
    if (isRight) {
        host_->StartRoutine(Transitions::ImageColorLerp(field, kFieldColor, kRightColor, kTintSpeed));
        co_await Transitions::ScaleLerp(field, 0.8f, 1.2f, kBounceSpeed);
        co_await Transitions::ScaleLerp(field, 1.2f, 0.9f, kBounceSpeed);
        co_await Transitions::ScaleLerp(field, 0.9f, 1.0f, kSettleSpeed);
        // The tint started above goes on during these waits; the fade below starts from the full
        // tint colour.
        co_await Seconds{verdict == TypedVerdict::RightWithSlip ? kSlipShownSeconds : 0.1f};
    } else {
        host_->StartRoutine(Transitions::ShakeLerp(field, 0.0f, kShakeDegrees, kShakeSpeed));
        host_->StartRoutine(Transitions::ImageColorLerp(field, kFieldColor, kWrongColor, kTintSpeed));
        co_await Transitions::ScaleLerp(field, 0.8f, 1.0f, kBounceSpeed);
        co_await Seconds{kWrongAnswerShownSeconds};
    }
    // The field fades with the question sliding away, then the next question or the results.
    host_->StartRoutine(Transitions::ImageColorLerp(field, isRight ? kRightColor : kWrongColor,
                                                    (isRight ? kRightColor : kWrongColor).WithAlpha(0.0f), kFadeSpeed));
    host_->StartRoutine(Transitions::FadeTextLerp(*q_Typed_Text, 1.0f, 0.0f, kFadeSpeed));
    host_->StartRoutine(Transitions::FadeImageLerp(*q_Typed_Mark, 1.0f, 0.0f, kFadeSpeed));
    // At most one of the two is active: the feedback line replaces the hint, and a hint remains
    // only after a fully right answer. An inactive line needs no fade.
    for (SceneObject* line : {q_Typed_Feedback, q_Typed_Hint})
        if (line->activeSelf()) host_->StartRoutine(Transitions::FadeTextLerp(*line, 1.0f, 0.0f, kFadeSpeed));
    host_->SlideQuestionAway();
    // Gives the fades and the slide time to be seen before the host moves on.
    co_await Seconds{0.3f};
    co_await host_->FinishAnswer();
}

// Reports the typed round's state as text; outside a typed round no "typed." entries are added.
void TypedAnswers::AddFacts(std::map<std::string, std::string>& facts) const {
    if (!isTypedRound) return;
    facts["typed.open"] = isFieldOpen ? "true" : "false";
    facts["typed.text"] = typedText;
    // Counted in code points, not bytes: after a composed "é", two bytes in UTF-8, the caret is at
    // offset 2 but reported as 1.
    facts["typed.caret"] = std::to_string(DecodeUtf8(std::string_view(typedText).substr(0, caret)).size());
    facts["typed.composition"] = composition;
    facts["typed.rightAnswer"] = RightAnswerToType();
    // Indexed by the enum's numeric value, so the order must follow TypedVerdict's declaration,
    // and a new verdict needs its word here or the lookup runs past the end.
    const char* verdicts[] = {"none", "right", "slip", "wrong"};
    facts["typed.verdict"] = verdicts[static_cast<int>(lastVerdict)];
    facts["typed.hinted"] = isHinted ? "true" : "false";
}

}  // namespace residue
