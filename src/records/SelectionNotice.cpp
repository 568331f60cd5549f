// The selection screen's notice: a short line over the foot of the grid that
// says why a tap changed nothing (Start Quiz with nothing selected, Weakest
// with every amino acid at 100 %). It fades in, stays a few seconds and fades
// out; a newer notice takes over from one still showing.

#include <string>

#include "anim/Transitions.h"
#include "core/GameController.h"

namespace residue {

namespace {
constexpr float kNoticeSeconds = 2.5f;
constexpr float kNoticeFadeSpeed = 6.0f;  // a sixth of a second in and out
}  // namespace

void GameController::ShowSelectionNotice(std::string_view text) {
    m3_Notice_Text->text()->SetText(std::string(text));
    m3_Notice->SetActive(true);
    StartRoutine(SelectionNoticeIE(++selectionNoticeSerial));
}

Routine GameController::SelectionNoticeIE(int serial) {
    StartRoutine(Transitions::FadeImageLerp(*m3_Notice, 0.0f, 1.0f, kNoticeFadeSpeed));
    StartRoutine(Transitions::FadeTextLerp(*m3_Notice_Text, 0.0f, 1.0f, kNoticeFadeSpeed));
    co_await Seconds{kNoticeSeconds};
    if (serial != selectionNoticeSerial) co_return;  // a later notice shows now
    StartRoutine(Transitions::FadeImageLerp(*m3_Notice, 1.0f, 0.0f, kNoticeFadeSpeed));
    StartRoutine(Transitions::FadeTextLerp(*m3_Notice_Text, 1.0f, 0.0f, kNoticeFadeSpeed));
    co_await Seconds{1.0f / kNoticeFadeSpeed};
    if (serial == selectionNoticeSerial) m3_Notice->SetActive(false);
}

}  // namespace residue
