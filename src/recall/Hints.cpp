/*
 * Runs the Hint button through the life of a question: QuestionShown brings it in, and ClickHint,
 * reached from the button or the hint key, gives the hint and sends the button away. Bind has to
 * succeed first, since the other methods use the scene objects unchecked. isShown_ and isGiven_
 * decide whether a click counts, while serial_ is raised at every show and hide so that a shrink
 * animation ending late leaves a newer button alone.
 */
#include "recall/Hints.h"

#include <algorithm>
#include <array>

#include "anim/Transitions.h"
#include "core/ScreenNumbers.h"
#include "i18n/Language.h"
#include "i18n/ReadingDirection.h"
#include "i18n/SourceTexts.h"
#include "recall/HintChoice.h"
#include "recall/TypedAnswers.h"

namespace residue {

namespace {
constexpr float kButtonSpeed = 5.0f;
constexpr std::size_t kMostOptions = 6;
}  // namespace

std::vector<std::string> Hints::Bind(Scene& scene) {
    q_Hint = scene.Find("q_Hint");
    q_Hint_Text = scene.Find("q_Hint_Text");
    q_Hint_Icon = scene.Find("q_Hint_Icon");
    if (!q_Hint || !q_Hint->button() || !q_Hint_Text || !q_Hint_Text->text() || !q_Hint_Icon)
        return {"no button named q_Hint with a label q_Hint_Text and a picture q_Hint_Icon (hints)"};
    // Read once here because PlaceIcon overwrites these positions. The right offset is negated so
    // that both text values are insets from their own edge.
    iconX_ = q_Hint_Icon->anchoredPosition().x;
    textStart_ = q_Hint_Text->offsetMin().x;
    textEnd_ = -q_Hint_Text->offsetMax().x;
    q_Hint->SetActive(false);
    return {};
}

std::vector<FeatureHandler> Hints::Handlers() {
    return {{"ClickHint", [this](std::string_view) { ClickHint(); }}};
}

void Hints::ShowButton() {
    if (host_->IsDemonstrationPlaying() || isGiven_) return;
    const std::string& language = host_->CurrentTexts().languageName;
    q_Hint_Text->text()->SetText(DisplayLine(SourceTextsOf(language).hint, language, host_->platform().shaper));
    PlaceIcon(IsRightToLeft(language));
    // A shrink still running from an earlier hide now holds an outdated number and will not switch
    // the button off.
    ++serial_;
    isShown_ = true;
    q_Hint->SetActive(true);
    q_Hint->button()->SetInteractable(true);
    host_->StartRoutine(Transitions::GrowIn(*q_Hint, 0.4f, 1.0f, kButtonSpeed));
}

void Hints::PlaceIcon(bool rightToLeft) {
    const float edge = rightToLeft ? 1.0f : 0.0f;
    q_Hint_Icon->SetAnchors({edge, 0.5f}, {edge, 0.5f});
    q_Hint_Icon->SetAnchoredPosition({rightToLeft ? -iconX_ : iconX_, q_Hint_Icon->anchoredPosition().y});
    // The insets trade sides: with 40 and 10 stored, a right-to-left label begins 10 from the left
    // edge and ends 40 from the right, beside the mirrored icon.
    const float start = rightToLeft ? textEnd_ : textStart_;
    const float end = rightToLeft ? textStart_ : textEnd_;
    q_Hint_Text->SetOffsetMin({start, q_Hint_Text->offsetMin().y});
    q_Hint_Text->SetOffsetMax({-end, q_Hint_Text->offsetMax().y});
}

void Hints::HideButton() {
    // ClickHint already hides the button, so the AnswerGiven that follows must not start a second
    // shrink.
    if (!isShown_) return;
    isShown_ = false;
    q_Hint->button()->SetInteractable(false);
    host_->StartRoutine(ShrinkButtonAway(++serial_));
}

Routine Hints::ShrinkButtonAway(int serial) {
    co_await Transitions::ShrinkAway(*q_Hint, 1.0f, 0.0f, kButtonSpeed);
    if (serial == serial_) q_Hint->SetActive(false);
}

void Hints::ScreenShown(int screen) {
    if (screen == kQuizScreen) return;
    isShown_ = false;
    // The button goes at once here, and the new number makes any shrink under way skip its last
    // step.
    ++serial_;
    q_Hint->SetActive(false);
}

void Hints::RoundStarting() {
    isGiven_ = false;
    isShown_ = false;
    ++serial_;
    q_Hint->SetActive(false);
}

void Hints::QuestionShown() {
    // It comes in with the question; options take a hint once they take taps.
    isGiven_ = false;
    // isGiven_ has to be cleared before this call, which returns early while it is set.
    ShowButton();
}

void Hints::AnswerGiven() { HideButton(); }

void Hints::ClickHint() {
    // The hint key arrives here without passing through the button, so its interactable state
    // alone would not keep out a second hint.
    if (!isShown_ || isGiven_ || host_->IsDemonstrationPlaying() || host_->CurrentScreen() != kQuizScreen) return;
    if (typed_->TakesAnswers()) {
        // Returning before isGiven_ is set leaves the hint unspent and the button in place.
        if (!typed_->ShowHint()) return;
        host_->GiveHint({});
    } else {
        const QuestionOnScreen question = host_->CurrentQuestionOnScreen();
        const std::vector<const AminoAcid*> options = host_->OptionsAwaitingTap();
        if (options.empty() || !question.question) return;
        std::array<bool, kMostOptions> rightBySlot{};
        const std::size_t count = std::min(options.size(), rightBySlot.size());
        // Options are matched by address, so they must point to the same AminoAcid objects as the
        // question does.
        for (std::size_t slot = 0; slot < count; ++slot) rightBySlot[slot] = options[slot] == question.question;
        host_->GiveHint(SlotsToTakeAway(std::span<const bool>(rightBySlot.data(), count), kOptionsTakenAwayByHint,
                                        host_->platform().random));
    }
    isGiven_ = true;
    host_->PlayChangeMenuAudio();
    HideButton();
}

bool Hints::PressKey(AppKey key, bool focusShown) {
    (void)focusShown;
    if (key != AppKey::Hint || host_->CurrentScreen() != kQuizScreen) return false;
    ClickHint();
    // The key counts as handled on the quiz screen even when ClickHint gave nothing.
    return true;
}

void Hints::AddFacts(std::map<std::string, std::string>& facts) const {
    facts["hint.shown"] = isShown_ ? "true" : "false";
    facts["hint.given"] = isGiven_ ? "true" : "false";
}

}  // namespace residue
